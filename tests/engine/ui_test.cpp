// The UI module through its own input path: tests put the mouse (or a touch) on screen, run
// frames, and check clicks, values, scroll positions, geometry and the draw list. Screens are
// 1920x1080 (one canvas unit per pixel, world origin at the screen centre) unless a test says
// otherwise.
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasDef;
using engine::Image;
using engine::ImageDef;
using engine::Rect;
using engine::SceneObject;
using engine::ScrollMovement;
using engine::ScrollView;
using engine::Slider;
using engine::SliderDef;
using engine::Text;
using engine::TextDef;
using engine::UiRect;
using engine::UiRectDef;

constexpr float kFrame = 1.0f / 60.0f;

// Builds screens from small parts and drives them through the input. The pointer helpers set the
// input first and then run exactly one frame, so their effect can be checked as soon as they
// return.
class UiTest : public ::testing::Test {
  protected:
    SceneObject& canvas(int sortingOrder = 0) {
        SceneObject& o = rt.createObject("Canvas");
        o.add<Canvas>(CanvasDef{.sortingOrder = sortingOrder});
        return o;
    }
    // The position is an offset from the anchor point. With the default rect that point is the
    // parent's centre, so (0, 0) puts an element in the middle of its parent.
    SceneObject& element(SceneObject& parent, std::string name, glm::vec2 position,
                         UiRectDef def = {}) {
        SceneObject& o = rt.createObject(std::move(name), &parent);
        o.add<UiRect>(def);
        o.transform().setLocalPosition(glm::vec3(position, 0.0f));
        return o;
    }
    // A 200x100 button with an image, counting its clicks.
    Button& button(SceneObject& parent, std::string name, glm::vec2 position, int& clicks,
                   glm::vec2 size = {200, 100}) {
        // The handler holds the counter by reference, so a test must keep that variable alive
        // while the button can still be clicked.
        SceneObject& o = element(parent, std::move(name), position, {.size = size});
        o.add<Image>(ImageDef{.sprite = "button"});
        Button& b = o.add<Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    }
    // In pixels of the current screen, so it stays right after a resize. The object must have a
    // UiRect, since the result of the lookup is dereferenced.
    glm::vec2 centerOf(const SceneObject& o) { return rt.ui().screenCenterOf(*o.get<UiRect>()); }
    // Moves before it presses, so that the press belongs to the new place. The button then stays
    // down until a release, which lets a test look at the state in between.
    void press(glm::vec2 at) {
        rt.input().moveMouse(at);
        rt.input().setMouseButton(0, true);
        rt.frame(kFrame);
    }
    // Leaves the mouse button as it was, so this is a drag after a press and plain hovering
    // otherwise.
    void moveTo(glm::vec2 at) {
        rt.input().moveMouse(at);
        rt.frame(kFrame);
    }
    void release(glm::vec2 at) {
        rt.input().moveMouse(at);
        rt.input().setMouseButton(0, false);
        rt.frame(kFrame);
    }
    // Takes two frames, one for the press and one for the release.
    void click(glm::vec2 at) {
        press(at);
        release(at);
    }

    engine::Runtime rt;
};

// Turns an offset from the centre into pixels, with y growing upwards. It assumes a screen of 1920
// by 1080 and doesn't follow a later resize.
glm::vec2 screenPoint(float x, float y) {
    return {960.0f + x, 540.0f + y};
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "axis " << i;
}

// ---- clicks -----------------------------------------------------------------------------

TEST_F(UiTest, ClickRaisesOnClickOnceAtRelease) {
    SceneObject& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Play", {0, 0}, clicks);
    press(centerOf(b.object()));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b.pressed());
    release(centerOf(b.object()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.pressed());
    // A further frame without new input must not repeat the click.
    rt.frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

// Both changes of the mouse button arrive before the frame runs. Looking at nothing but its state
// during the frame would show it up and lose the click, so the press and the release have to be
// remembered.
TEST_F(UiTest, PressAndReleaseWithinOneFrameClicks) {
    SceneObject& c = canvas();
    int clicks = 0;
    button(c, "Play", {0, 0}, clicks);
    rt.input().moveMouse(screenPoint(0, 0));
    rt.input().setMouseButton(0, true);
    rt.input().setMouseButton(0, false);
    rt.frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickGoesToTheTopMostButton) {
    SceneObject& menu = canvas(0);
    SceneObject& overlay = canvas(5);
    int earlier = 0, later = 0, onOverlay = 0;
    // The two buttons span x -100 to 100 and -50 to 150, so the point at 20 lies in both. Among
    // siblings the one made later is on top.
    button(menu, "Earlier", {0, 0}, earlier);
    button(menu, "Later", {50, 0}, later);
    click(screenPoint(20, 0));
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 1);

    // A canvas of higher sorting order is on top whatever the creation order.
    button(overlay, "Consent", {0, 0}, onOverlay);
    click(screenPoint(20, 0));
    EXPECT_EQ(onOverlay, 1);
    EXPECT_EQ(later, 1);
    // Written straight to the field after the canvas was already in use. At -1 it falls below the
    // menu's 0, so the next click must go to the menu's later button again.
    overlay.get<Canvas>()->sortingOrder = -1;
    click(screenPoint(20, 0));
    EXPECT_EQ(later, 2);
}

TEST_F(UiTest, ChildImagesAndLabelsClickTheirButton) {
    SceneObject& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Level1", {0, 0}, clicks);
    // As a raycast target the label takes the pointer over the whole button, so the click at -60
    // lands on the text and not on the button's own image.
    SceneObject& label = element(b.object(), "Label", {0, 0}, {.size = {200, 100}});
    label.add<Text>(TextDef{.text = "1", .raycastTarget = true});
    SceneObject& lock = element(b.object(), "Lock", {60, 0}, {.size = {40, 40}});
    lock.add<Image>(ImageDef{.sprite = "lock"});
    // The hit test returns the object under the pointer, here the lock spanning x 40 to 80, and
    // not the button. The click then has to find the button among the object's parents.
    EXPECT_EQ(rt.ui().hitTest(centerOf(lock)), &lock);
    click(centerOf(lock));
    click(screenPoint(-60, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ARaycastImageOnTopBlocksTheButtonBelow) {
    SceneObject& c = canvas();
    int clicks = 0;
    button(c, "Play", {0, 0}, clicks);
    SceneObject& panel = element(c, "Panel", {0, 0}, {.size = {600, 600}});
    // Half transparent on purpose: whether an image blocks depends on its raycast flag and not on
    // how much shows through.
    Image& cover = panel.add<Image>(ImageDef{.colour = {0, 0, 0, 0.5f}});
    click(screenPoint(0, 0));
    EXPECT_EQ(clicks, 0);
    cover.raycastTarget = false;
    click(screenPoint(0, 0));
    EXPECT_EQ(clicks, 1);
    // An inactive panel blocks nothing even with its image set as a raycast target again.
    panel.setActive(false);
    cover.raycastTarget = true;
    click(screenPoint(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, DisabledButtonIsNotClickedAndBlocksWhatIsBelow) {
    SceneObject& c = canvas();
    int below = 0, disabled = 0;
    button(c, "Below", {0, 0}, below);
    // Made second in the same place, so it lies on top. Switched off, it still catches the
    // pointer, and the button below gets nothing.
    Button& off = button(c, "Off", {0, 0}, disabled);
    off.interactable = false;
    click(screenPoint(0, 0));
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(off.tint(), off.disabledColour);
    off.interactable = true;
    click(screenPoint(0, 0));
    EXPECT_EQ(disabled, 1);
}

TEST_F(UiTest, MaskedOutPartOfAButtonIsNotHitAndLetsThrough) {
    SceneObject& c = canvas();
    int below = 0, masked = 0;
    button(c, "Below", {0, 0}, below, {1000, 400});
    // The window spans x -200 to 200. The point at 250 is inside the masked button but outside the
    // window, so it falls through to the wide button below, which reaches to 500.
    SceneObject& window = element(c, "Window", {0, 0}, {.size = {400, 200}});
    window.add<engine::Mask>(engine::MaskDef{.showGraphic = false});
    button(window, "Half", {200, 0}, masked);  // spans x 100..300, window ends at 200
    click(screenPoint(250, 0));
    EXPECT_EQ(masked, 0);
    EXPECT_EQ(below, 1);
    // At 150 the point is inside both the window and the button, which now covers the wide one.
    click(screenPoint(150, 0));
    EXPECT_EQ(masked, 1);
}

TEST_F(UiTest, PressOnOneButtonAndReleaseOnAnotherClicksNothing) {
    SceneObject& c = canvas();
    int a = 0, b = 0;
    Button& first = button(c, "A", {-300, 0}, a);
    button(c, "B", {300, 0}, b);
    press(screenPoint(-300, 0));
    // The pointer is held down but away from the first button, which therefore stops showing as
    // pressed. The second button never had the press, so the release over it counts for nobody.
    moveTo(screenPoint(300, 0));
    EXPECT_FALSE(first.pressed());
    release(screenPoint(300, 0));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Coming back over the pressed button before release still clicks it.
    press(screenPoint(-300, 0));
    // Leaving a button only suspends its press. The press ends at the release, and what counts
    // then is the place of the pointer.
    moveTo(screenPoint(300, 0));
    release(screenPoint(-300, 0));
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, ButtonHiddenOrDestroyedBeforeReleaseIsNotClicked) {
    SceneObject& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Play", {0, 0}, clicks);
    press(screenPoint(0, 0));
    // Hidden between press and release. The button must lose its press for good, since it is made
    // active again below and must not click then.
    b.object().setActive(false);
    release(screenPoint(0, 0));
    b.object().setActive(true);
    press(screenPoint(0, 0));
    // Destroyed while it holds the press, so the release must cope with a pressed button that is
    // gone.
    rt.destroy(b.object());
    release(screenPoint(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rt.ui().hitTest(screenPoint(0, 0)), nullptr);
}

TEST_F(UiTest, ClickHandlerMayTearDownTheUi) {
    SceneObject& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Close", {0, 0}, clicks);
    // The handler destroys the whole canvas, including the button whose event is being raised. The
    // dispatch must get through that, and the end of the same frame must leave nothing to draw.
    b.onClick.add([&] { rt.destroy(c); });
    click(screenPoint(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rt.ui().drawList().empty());
}

TEST_F(UiTest, TouchActsAsThePointer) {
    SceneObject& c = canvas();
    int clicks = 0;
    button(c, "Play", {0, 0}, clicks);
    rt.input().setMode(engine::InputMode::Touch);
    // Sends one finger with the same id in the given phase and runs a frame, so successive calls
    // read as the life of one touch.
    auto touch = [&](engine::TouchPhase phase, glm::vec2 at) {
        rt.input().setTouches({engine::Touch{.id = 7, .phase = phase, .position = at}});
        rt.frame(kFrame);
    };
    touch(engine::TouchPhase::Began, screenPoint(0, 0));
    touch(engine::TouchPhase::Stationary, screenPoint(0, 0));
    touch(engine::TouchPhase::Ended, screenPoint(0, 0));
    rt.input().setTouches({});
    EXPECT_EQ(clicks, 1);

    // Two presses that must not click: the first is cancelled, the second disappears from the list
    // with no ending phase. The count stays at the 1 from the full tap above.
    touch(engine::TouchPhase::Began, screenPoint(0, 0));
    touch(engine::TouchPhase::Canceled, screenPoint(0, 0));
    touch(engine::TouchPhase::Began, screenPoint(0, 0));
    rt.input().setTouches({});  // the finger vanished without an end
    rt.frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ReparentedButtonIsHitInItsNewCanvas) {
    SceneObject& menu = canvas(0);
    SceneObject& overlay = canvas(1);
    int coverClicks = 0, movedClicks = 0;
    button(overlay, "Cover", {0, 0}, coverClicks);
    Button& moved = button(menu, "Moved", {0, 0}, movedClicks);
    click(screenPoint(0, 0));
    // The first click goes to the cover, since its canvas has the higher order. After the move the
    // button is the last child of that canvas and so lies above the cover.
    moved.object().setParent(&overlay, false);
    click(screenPoint(0, 0));
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(movedClicks, 1);
}

TEST_F(UiTest, ScaledAndRotatedRectsAreHitWhereTheyAreDrawn) {
    SceneObject& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Play", {0, 0}, clicks);
    // At twice the size the button reaches 200 to each side, so 180 is inside; unscaled it would
    // end at 100.
    b.transform().setLocalScale({2, 2, 1});
    click(screenPoint(180, 0));  // inside only when scaled
    EXPECT_EQ(clicks, 1);
    // Turned, it reaches 100 to the sides and 200 up and down. The point at (180, 0) now misses
    // and (0, 180) hits, which makes two clicks in all.
    b.transform().setLocalEuler({0, 0, 90});  // now 200 wide, 400 tall
    click(screenPoint(180, 0));
    click(screenPoint(0, 180));
    EXPECT_EQ(clicks, 2);
}

// Placements are kept from one hit test to the next, so any change must show in the very next
// one, with no frame and no notice in between. A panel (no image) holds a button left of the
// probed point and a label on it that lets the pointer through; each change brings one of the
// two under the point.
TEST(UiPlacement, HitTestSeesEveryChangeAtOnce) {
    // Static and constexpr so that the lambdas in the table can call it without a capture. It
    // changes x alone and keeps the other two coordinates.
    static constexpr auto moveX = [](SceneObject& o, float x) {
        glm::vec3 p = o.transform().localPosition();
        p.x = x;
        o.transform().setLocalPosition(p);
    };
    struct Case {
        const char* change;
        std::function<void(engine::Runtime&, SceneObject& panel, SceneObject& button,
                           SceneObject& label)>
            apply;
        // The name of the object that should be under the probed point after the change.
        const char* hit;
    };
    // The button starts at x -100 to 100 and the probe is at 300. Moved by 300 it is centred
    // there, four times as wide it reaches 400, and with a width of 700 it reaches 350. With the
    // panel's pivot at its left edge, the panel's centre shifts to 200 and the button's right edge
    // falls on 300.
    const Case cases[] = {
        {"button moved", [](auto&, auto&, auto& b, auto&) { moveX(b, 300); }, "Button"},
        {"panel moved", [](auto&, auto& p, auto&, auto&) { moveX(p, 300); }, "Button"},
        {"button scaled",
         [](auto&, auto&, auto& b, auto&) {
             b.transform().setLocalScale(b.transform().localScale() * glm::vec3(4, 1, 1));
         },
         "Button"},
        {"button resized",
         [](auto&, auto&, auto& b, auto&) { b.template get<UiRect>()->size.x = 700; }, "Button"},
        {"button anchored at the panel's right edge",
         [](auto&, auto&, auto& b, auto&) {
             // The panel's right edge is at 200, so the button spans 100 to 300 and the probe lies
             // on its very edge, which has to count as inside. The template keyword is needed
             // because the type of b depends on the generic lambda.
             b.template get<UiRect>()->setAnchor({1.0f, 0.5f});
         },
         "Button"},
        {"panel pivot moved",
         [](auto&, auto& p, auto&, auto&) { p.template get<UiRect>()->pivot.x = 0; }, "Button"},
        {"screen widened",
         [](auto& rt, auto&, auto&, auto&) {
             // The scale stays 1 and the centre moves from 960 to 1260 pixels. That is exactly
             // where the probe is, as its pixel position doesn't change.
             rt.screen() = {2520, 1080};
         },
         "Button"},
        {"label made a raycast target",
         [](auto&, auto&, auto&, auto& l) { l.template get<Text>()->raycastTarget = true; },
         "Label"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to a failure, since the assertions below are the same for each
        // of them.
        SCOPED_TRACE(c.change);
        engine::Runtime rt;
        SceneObject& root = rt.createObject("Canvas");
        root.add<Canvas>();
        SceneObject& panel = rt.createObject("Panel", &root);
        panel.add<UiRect>(UiRectDef{.size = {400, 400}});
        SceneObject& button = rt.createObject("Button", &panel);
        button.add<UiRect>(UiRectDef{.size = {200, 100}});
        button.add<Image>();
        button.add<Button>();
        SceneObject& label = rt.createObject("Label", &panel);
        label.add<UiRect>(UiRectDef{.size = {50, 50}});
        // Spans x 275 to 325 and so covers the probe from the start, outside the panel's own rect.
        // It isn't hit because its text isn't a raycast target.
        label.transform().setLocalPosition({300, 0, 0});
        label.add<Text>(TextDef{.text = "new"});
        rt.frame(kFrame);

        const glm::vec2 probe = screenPoint(300, 0);
        // Shows that the point is free at first and makes the module work out its placements once,
        // so that the change has something outdated to replace. A failure here ends the whole test
        // and not just this case.
        ASSERT_EQ(rt.ui().hitTest(probe), nullptr);
        c.apply(rt, panel, button, label);
        // Asked with no frame since the change, so the hit test itself must notice it.
        const SceneObject* hit = rt.ui().hitTest(probe);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.hit);
    }
}

// ---- canvas fit and geometry ------------------------------------------------------------

struct FitCase {
    // Width and height are in pixels, the size in canvas units. Multiplying the size by the scale
    // gives the pixels again.
    int width, height;
    float scale;
    glm::vec2 size;
};

TEST(CanvasFit, KeepsTheReferenceAreaWholeOnLandscapeScreens) {
    // The scale is the smaller of width / 1920 and height / 1080, so the reference area fits on
    // both axes. For 2532 by 1170 these are 1.319 and 1.083; with the smaller one the canvas is
    // 2532 / 1.083 = 2337.23 wide and 1080 high. An empty screen must not lead to a scale of 0,
    // which would be divided by.
    const FitCase cases[] = {
        {1920, 1080, 1.0f, {1920, 1080}},        // 16:9
        {1280, 720, 2.0f / 3.0f, {1920, 1080}},  // 16:9, smaller
        {2340, 1080, 1.0f, {2340, 1080}},        // 19.5:9: wider canvas
        {2532, 1170, 1170.0f / 1080.0f, {2337.23f, 1080}},
        {1440, 1080, 0.75f, {1920, 1440}},  // 4:3: taller canvas
        {2048, 1536, 2048.0f / 1920.0f, {1920, 1440}},
        {0, 0, 1.0f, {1920, 1080}},  // minimised: reference fit
    };
    for (const FitCase& c : cases) {
        const engine::CanvasFit fit = engine::fitCanvas(c.width, c.height);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f) << c.width << "x" << c.height;
        // A wider tolerance than for the scale, because the expected 2337.23 is rounded to two
        // decimals.
        EXPECT_NEAR(fit.size.x, c.size.x, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.size.y, c.size.y, 0.05f) << c.width << "x" << c.height;
    }
}

TEST_F(UiTest, AnchoredElementsFollowTheirEdgeOnEveryScreen) {
    SceneObject& c = canvas();
    // Anchored to the top right corner, so the offset of -100 counts from there in canvas units.
    // On 1440 by 1080 the scale is 0.75 and the centre lies 75 pixels from both edges, at (1365,
    // 1005).
    SceneObject& pause = element(c, "Pause", {-100, -100},
                                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {80, 80}});
    SceneObject& title = element(c, "Title", {0, 0}, {.size = {400, 100}});
    // The anchors span the full width, so the size is added to that of the parent: -40 leaves a
    // margin of 20 units on each side. With the pivot at the bottom the bar stands on the lower
    // edge, and its height of 120 doesn't stretch.
    SceneObject& bar =
        element(c, "Bar", {0, 0},
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-40, 120}});
    for (auto [w, h] : {std::pair{1920, 1080}, {2340, 1080}, {1440, 1080}, {2532, 1170}}) {
        // Just the screen size changes and no frame runs, so the positions read below must be
        // worked out for the new size on demand.
        rt.screen() = {w, h};
        const float s = engine::fitCanvas(w, h).scale;
        const glm::vec2 pauseAt = centerOf(pause);
        EXPECT_NEAR(pauseAt.x, w - 100 * s, 0.01f) << w << "x" << h;
        EXPECT_NEAR(pauseAt.y, h - 100 * s, 0.01f) << w << "x" << h;
        EXPECT_NEAR(centerOf(title).x, w / 2.0f, 0.01f);
        EXPECT_NEAR(centerOf(title).y, h / 2.0f, 0.01f);
        const Rect barRect = bar.get<UiRect>()->screenRect();
        EXPECT_NEAR(barRect.min.x, 20 * s, 0.01f);
        EXPECT_NEAR(barRect.max.x, w - 20 * s, 0.01f);
        EXPECT_NEAR(barRect.min.y, 0.0f, 0.01f);
        EXPECT_NEAR(barRect.height(), 120 * s, 0.01f);
    }
}

TEST_F(UiTest, RectReportsSizeCornersAndCanvasRect) {
    SceneObject& c = canvas();
    // With the pivot in the lower left corner the position names that corner, so the panel spans
    // (100, 50) to (500, 350) around the centre (300, 200).
    SceneObject& panel = element(c, "Panel", {100, 50}, {.pivot = {0, 0}, .size = {400, 300}});
    // Stretched over the panel on both axes and 20 smaller than it, hence 400 - 20 = 380 by 300 -
    // 20 = 280 with the same centre.
    SceneObject& fill = element(panel, "Fill", {0, 0},
                                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}});
    const UiRect& p = *panel.get<UiRect>();
    const UiRect& f = *fill.get<UiRect>();
    EXPECT_EQ(p.width(), 400);
    EXPECT_EQ(p.height(), 300);
    EXPECT_EQ(f.width(), 380);
    EXPECT_EQ(f.height(), 280);
    // Index 0 is the lower left corner and index 2 the one diagonally across. World coordinates
    // count from the screen centre.
    const auto corners = p.worldCorners();
    EXPECT_EQ(corners[0], glm::vec3(100, 50, 0));
    EXPECT_EQ(corners[2], glm::vec3(500, 350, 0));
    EXPECT_EQ(p.worldCenter(), glm::vec3(300, 200, 0));
    EXPECT_EQ(f.worldCenter(), glm::vec3(300, 200, 0));
    // The same rect counted from the canvas's lower left corner, which adds 960 and 540: (100, 50)
    // becomes (1060, 590).
    const Rect r = p.canvasRect();
    EXPECT_EQ(r.min, glm::vec2(1060, 590));
    EXPECT_EQ(r.max, glm::vec2(1460, 890));
    // Local coordinates count from the pivot, which is this panel's lower left corner.
    EXPECT_EQ(p.localRect().min, glm::vec2(0, 0));
}

TEST_F(UiTest, TransformConversionsMatchRectsAnchoredAtTheirParentsPivot) {
    SceneObject& c = canvas();
    SceneObject& view = element(c, "View", {0, -200}, {.size = {1000, 300}});
    // The content's left edge sits on the view's left edge at -500, and its pivot is on that edge.
    // The item is anchored at the same point, so its local position is also its offset from the
    // content's origin; with another anchor the plain matrix conversion would be off.
    SceneObject& content =
        element(view, "Content", {-500, 0}, {.pivot = {0, 0.5f}, .size = {3000, 300}});
    SceneObject& item = element(
        content, "Item", {450, 0},
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {300, 200}});
    const UiRect& r = *item.get<UiRect>();
    // The pivot is at the item's left edge, so its centre is 0.5 * 300 = 150 further right: 150 +
    // 450 = 600 in the content. With the content's origin at (-500, -200) that is (100, -200) in
    // the world.
    const glm::vec3 local =
        glm::vec3((glm::vec2(0.5f) - r.pivot) * r.rectSize(), 0) + item.transform().localPosition();
    const glm::vec3 world = content.transform().transformPoint(local);
    expectNear(world, r.worldCenter());
    expectNear(world, {100, -200, 0});
    // The view is at (0, -200) without a turn or a scale, so the same point is (100, 0) seen from
    // it.
    expectNear(view.transform().inverseTransformPoint(world), {100, 0, 0});
}

// ---- sliders ----------------------------------------------------------------------------

struct SliderCase {
    float min, max;
    bool whole;
    float set, expected;
};

TEST(Slider, ClampsAndRoundsItsValue) {
    engine::Runtime rt;
    // The less obvious rows: a range of 10 to 0 is taken with its ends swapped, so 12 becomes 10.
    // With the range 0.5 to 2.5 and whole numbers, 2.5 becomes 2, as the result has to be whole
    // and in range and 3 would pass the maximum.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.0f, 1.0f},    {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f},    {0, 10, true, 12.0f, 10.0f},
        {0, 100, true, 250.0f, 100}, {10, 0, false, 12.0f, 10.0f}, {0.5f, 2.5f, true, 2.5f, 2.0f},
    };
    for (const SliderCase& c : cases) {
        SceneObject& o = rt.createObject("Slider");
        Slider& s = o.add<Slider>(SliderDef{
            .minValue = c.min, .maxValue = c.max, .wholeNumbers = c.whole, .value = c.min});
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected)
            << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
    }
}

TEST(Slider, RaisesValueChangedOnlyOnARealChange) {
    engine::Runtime rt;
    Slider& s =
        rt.createObject("Slider").add<Slider>(SliderDef{.maxValue = 10, .wholeNumbers = true});
    // Records the values in order, so that both a missing and an extra notice show up in the
    // comparison.
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    s.setValue(4.2f);   // 4
    s.setValue(3.8f);   // still 4
    s.setValue(40.0f);  // 10
    s.setValue(11.0f);  // still 10
    // Takes the value from 10 to 2 in silence. The next notice is therefore for the change from 2
    // to 1 and not for this one.
    s.setValueWithoutNotify(2.0f);
    s.setMaxValue(1.0f);  // re-clamps 2 to 1
    s.setMaxValue(5.0f);  // 1 stays
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 1}));
}

TEST_F(UiTest, DraggingASliderSetsItsValueAndMovesFillAndHandle) {
    SceneObject& c = canvas();
    SceneObject& bar = element(c, "Volume", {0, 0}, {.size = {1000, 40}});
    bar.add<Image>();
    // Starts with both anchors at the left edge and no width of its own, so its width comes from
    // the slider moving the anchors.
    SceneObject& fill =
        element(bar, "Fill", {0, 0}, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {0, 0}});
    SceneObject& handle = element(bar, "Handle", {0, 0}, {.size = {40, 60}});
    handle.add<Image>();
    // The slider gets pointers to the two rects, so the fill and the handle have to be made before
    // it.
    Slider& s = bar.add<Slider>(SliderDef{.maxValue = 10,
                                          .wholeNumbers = true,
                                          .fillRect = fill.get<UiRect>(),
                                          .handleRect = handle.get<UiRect>()});
    int changes = 0;
    s.onValueChanged.add([&](float) { ++changes; });
    // The bar spans -500 to 500, so 240 is 740 of 1000 units across. That is 7.4 on a range of 10
    // and rounds to 7.
    press(screenPoint(240, 0));  // 74% across
    EXPECT_EQ(s.value(), 7);
    // Far outside the bar. A slider that is held keeps following the pointer, and the value is
    // clamped to its minimum.
    moveTo(screenPoint(-1000, 0));
    EXPECT_EQ(s.value(), 0);
    release(screenPoint(-1000, 0));
    moveTo(screenPoint(0, 0));  // no longer held
    EXPECT_EQ(s.value(), 0);
    // Half of the range: the fill covers 500 of the 1000 units and the handle stands in the middle
    // of the screen.
    s.setValue(5);
    EXPECT_EQ(fill.get<UiRect>()->width(), 500);
    EXPECT_NEAR(centerOf(handle).x, 960.0f, 1e-3f);
    // One notice each for 0 to 7, 7 to 0 and 0 to 5. The move after the release adds none.
    EXPECT_EQ(changes, 3);
}

// ---- scroll views -----------------------------------------------------------------------

// A horizontal list: a 1000x300 masked viewport and 3000-wide content anchored at its left.
class ScrollTest : public UiTest {
  protected:
    // The content is 2000 units wider than the view, which is the whole way it can scroll. Its
    // pivot and its anchor are both at the view's left edge, so its x is 0 at the start of the
    // list and -2000 at the end.
    void SetUp() override {
        SceneObject& c = canvas();
        viewport = &element(c, "Scroll", {0, 0}, {.size = {1000, 300}});
        viewport->add<Image>(ImageDef{.colour = {1, 1, 1, 0.2f}});
        viewport->add<engine::Mask>();
        content = &element(*viewport, "Content", {0, 0},
                           {.anchorMin = {0, 0.5f},
                            .anchorMax = {0, 0.5f},
                            .pivot = {0, 0.5f},
                            .size = {3000, 300}});
        scroll = &viewport->add<ScrollView>(
            engine::ScrollViewDef{.content = content->get<UiRect>(), .vertical = false});
    }
    float contentX() const { return content->transform().localPosition().x; }

    SceneObject* viewport = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

struct ScrollCase {
    ScrollMovement movement;
    // The position asked for, the one read back, and the content's x that belongs to it.
    float set, reads, contentX;
};

TEST_F(ScrollTest, NormalizedPositionMovesContentAndClampsByMovement) {
    // The content's x is -2000 times the position: 0.5 gives -1000 and 1.5 gives -3000. Clamped
    // movement limits the position as it is set. Elastic accepts 1.5 here because no frame runs in
    // which it could spring back.
    const ScrollCase cases[] = {
        {ScrollMovement::Clamped, 0.0f, 0.0f, 0.0f},
        {ScrollMovement::Clamped, 0.5f, 0.5f, -1000.0f},
        {ScrollMovement::Clamped, 1.0f, 1.0f, -2000.0f},
        {ScrollMovement::Clamped, 1.5f, 1.0f, -2000.0f},
        {ScrollMovement::Clamped, -0.5f, 0.0f, 0.0f},
        {ScrollMovement::Unrestricted, 1.5f, 1.5f, -3000.0f},
        {ScrollMovement::Unrestricted, -0.5f, -0.5f, 1000.0f},
        {ScrollMovement::Elastic, 1.5f, 1.5f, -3000.0f},
    };
    for (const ScrollCase& c : cases) {
        scroll->movement = c.movement;
        scroll->setNormalizedPosition({c.set, 0.0f});
        EXPECT_NEAR(scroll->normalizedPosition().x, c.reads, 1e-5f)
            << static_cast<int>(c.movement) << " set " << c.set;
        EXPECT_NEAR(contentX(), c.contentX, 1e-3f);
    }
}

// The scroll view was made without a movement of its own, so the first half also relies on elastic
// being the default.
TEST_F(ScrollTest, ElasticContentSpringsBackAndUnrestrictedStays) {
    scroll->setNormalizedPosition({1.5f, 0.0f});
    rt.advance(1.0);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-4f);
    scroll->movement = ScrollMovement::Unrestricted;
    scroll->setNormalizedPosition({1.5f, 0.0f});
    rt.advance(1.0);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.5f, 1e-5f);
}

TEST_F(ScrollTest, DraggingScrollsWithInertiaAndCancelsTheEntryPress) {
    int clicks = 0;
    // The content's centre is 1000 to the right of the view's, so -1350 in the content is -350 in
    // the view, just where the press lands.
    button(*content, "Entry", {-1350, 0}, clicks);  // the first entry, under the view's left part
    scroll->movement = ScrollMovement::Clamped;
    press(screenPoint(-350, 0));
    // Ten moves of 30 make 300 units, but the content goes only 270: the first move passes the
    // threshold and is used up in starting the drag.
    for (int i = 1; i <= 10; ++i) moveTo(screenPoint(-350.0f - 30.0f * static_cast<float>(i), 0));
    // The drag starts where the pointer passed the threshold, so the content does not jump.
    EXPECT_NEAR(contentX(), -270.0f, 1e-3f);
    EXPECT_TRUE(scroll->dragging());
    release(screenPoint(-650, 0));
    EXPECT_EQ(clicks, 0);
    // A step of 30 units in a sixtieth of a second is 1800 units per second. The looser bound
    // leaves room for a velocity that is smoothed over the frames.
    EXPECT_LT(scroll->velocity().x, -1000.0f);
    const float atRelease = contentX();
    rt.advance(0.5);
    EXPECT_LT(contentX(), atRelease - 100.0f);  // kept gliding
    rt.advance(5.0);
    // Exactly zero and not merely small, so the glide must end at some point instead of fading
    // forever.
    EXPECT_EQ(scroll->velocity().x, 0.0f);
    EXPECT_GE(scroll->normalizedPosition().x, 0.0f);
    EXPECT_LE(scroll->normalizedPosition().x, 1.0f);
}

TEST_F(ScrollTest, LevelListEntriesClickThroughTheirLockButNotOutsideTheMask) {
    // Sized once and not grown later, because the buttons hold references to its elements and a
    // reallocation would leave them dangling.
    std::vector<int> clicks(10, 0);
    std::vector<Button*> entries;
    for (int i = 0; i < 10; ++i) {
        // In the view, entry i is centred at -350 + 300 * i while the list is at its start: entry
        // 1 at -50 and entry 5 at 1150, far beyond the view's edge at 500.
        Button& b = button(*content, "Level" + std::to_string(i),
                           {-1350.0f + 300.0f * static_cast<float>(i), 0}, clicks[i]);
        SceneObject& label = element(b.object(), "Text", {0, 0});
        label.add<Text>(TextDef{.text = std::to_string(i + 1)});
        // Added after the label, so it lies on top in the middle of the entry and takes the
        // pointer there.
        element(b.object(), "Lock", {0, 0}, {.size = {60, 60}})
            .add<Image>(ImageDef{.sprite = "lock"});
        entries.push_back(&b);
    }
    click(centerOf(*entries[1]->object().child("Lock")));
    EXPECT_EQ(clicks[1], 1);
    click(centerOf(entries[5]->object()));  // beyond the window's right edge
    EXPECT_EQ(clicks[5], 0);
    // Half the way moves the content by -1000, which brings entry 5 from 1150 to 150 and so inside
    // the mask.
    scroll->setNormalizedPosition({0.5f, 0});  // entries 3..6 in view
    click(centerOf(entries[5]->object()));
    EXPECT_EQ(clicks[5], 1);
}

// ---- draw list --------------------------------------------------------------------------

TEST_F(UiTest, DrawListFollowsCanvasAndHierarchyOrderWithClipsAndTints) {
    // Made before the menu but with the higher order, so the list can't simply follow the order of
    // creation. Its image has to come last.
    SceneObject& overlay = canvas(3);
    SceneObject& menu = canvas(0);
    element(overlay, "Loading", {600, 300}).add<Image>(ImageDef{.sprite = "panel"});
    // Has no image, so it adds no item of its own and matters just for the clip it puts on what
    // lies inside.
    SceneObject& window = element(menu, "Window", {0, 0}, {.size = {400, 200}});
    window.add<engine::ClipMask>();
    int clicks = 0;
    Button& b = button(window, "Play", {0, 0}, clicks);
    element(b.object(), "Label", {0, 0}).add<Text>(TextDef{.text = "Play", .fontSize = 40});
    SceneObject& hidden = element(menu, "Hidden", {0, 0});
    hidden.add<Image>();
    hidden.setActive(false);
    b.transform().setLocalEuler({0, 0, 30});

    // Only pressed and not released, so the list is read while the button shows its pressed
    // colour.
    press(screenPoint(0, 0));
    const auto& items = rt.ui().drawList();
    // Stops the test if the count is wrong, since the lines below index the list. The hidden
    // element and the bare window add nothing to it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].object, &b.object());
    EXPECT_EQ(items[0].colour, b.pressedColour);
    EXPECT_NEAR(items[0].rotation, glm::radians(30.0f), 1e-5f);
    // The size is given before the rotation, so a turned button still reports 200 by 100.
    EXPECT_NEAR(items[0].size.x, 200.0f, 1e-3f);
    EXPECT_NEAR(items[0].size.y, 100.0f, 1e-3f);
    ASSERT_TRUE(items[0].clipped);
    // The window's 400 by 200 around the centre (960, 540), in screen pixels and not turned with
    // the button.
    EXPECT_EQ(items[0].clip.min, glm::vec2(760, 440));
    EXPECT_EQ(items[0].clip.max, glm::vec2(1160, 640));
    EXPECT_EQ(items[1].kind, engine::UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Play");
    EXPECT_EQ(items[2].sortingOrder, 3);
    EXPECT_EQ(items[2].sprite, "panel");
    EXPECT_FALSE(items[2].clipped);

    // Half the size on both axes gives a scale of 0.5: the centre moves to (480, 270) and the font
    // of 40 is drawn at 20.
    rt.screen() = {960, 540};
    // On the smaller screen this point is the upper right corner and no longer the button, so the
    // release ends the press and the button goes back to its normal colour.
    release(screenPoint(0, 0));
    const auto& half = rt.ui().drawList();
    EXPECT_EQ(half[0].colour, b.normalColour);
    EXPECT_EQ(half[0].center, glm::vec2(480, 270));
    EXPECT_NEAR(half[1].fontSize, 20.0f, 1e-4f);
}

}  // namespace
