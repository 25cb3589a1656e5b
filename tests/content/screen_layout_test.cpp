// Nothing a player can press lies under an ad view, in any scene, at any screen shape: the
// game is played through as a new player meets it (consent, the daily calendar, the tutorial,
// every menu panel and popup, the boarding scene, a level from its objective through driving,
// pause and the win panel, a junction level, a crash, the developer's ad panel) on phone screens of
// 16:9, 19.5:9 and 4:3 and a small squarer window, and at each step every shown button and slider
// is checked against the banners and medium rectangles the ads SDK lays out: on screen, and clear
// of each; no shown text runs under one either. Full-screen ads are closed as a player would;
// while one is up nothing else can be pressed.
//
// At the crash and at the win the train lies beside the outcome panel and its medium rectangle:
// the crashed engine as drawn, and the won train's place at the platform, on screen and under
// neither.
//
// The same walk runs in touch mode on the two landscape phones the game is laid out for (844x390
// CSS px at three device pixels per CSS px, and 640x360 at two), where a finger's rules hold as
// well, in CSS px: every control at least 48x48 with 8 to the next and 16 to any ad view, every
// text at least 14 tall (16 on the level HUD) and clear of every control it is not part of, and
// a full-screen ad's close button a finger's size, clear of the screen's corner. The phone with a
// notch has strips of its screen taken on the left and right (the notch, and the rounded corners
// opposite), and a home bar's along the bottom, which hides nothing: every control lies clear of
// the side strips too.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/autopilot.h"
#include "content/safe_area.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "engine/ui_widgets.h"
#include "services/ads_sdk/ads_sdk.h"
#include "support/headless_game.h"
#include "train_on_screen.h"

namespace {

struct Shape {
    const char* name;
    int width, height;      // device pixels
    float cssScale = 0;     // device pixels per CSS px on a touch screen; 0 on the desktop
    float sideStrips = 0;   // CSS px taken off the left and the right edge (a notch)
    float bottomStrip = 0;  // CSS px of a home bar along the bottom edge
};

// A finger's rules, in CSS px.
constexpr float kMinTarget = 48.0f;
constexpr float kMinGap = 8.0f;
constexpr float kMinAdGap = 16.0f;
constexpr float kMinText = 14.0f;
constexpr float kMinHudText = 16.0f;

// How far apart two rectangles lie (0 where they touch or overlap).
float distance(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dy = std::max({0.0f, a.min.y - b.max.y, b.min.y - a.max.y});
    return std::max(dx, dy);
}

bool within(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

class ScreenLayout : public support::GameTest, public testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        game.rt().screen() = {GetParam().width, GetParam().height};
        if (touch()) game.rt().input().setMode(engine::InputMode::Touch);
        const Shape& s = GetParam();
        game.rt().service<content::SafeArea>().setInsets({.left = s.sideStrips * s.cssScale,
                                                          .right = s.sideStrips * s.cssScale,
                                                          .bottom = s.bottomStrip * s.cssScale});
    }

    bool touch() const { return GetParam().cssScale > 0; }
    // False on the developer's ad panel, which no player sees: only the ad views' rules hold.
    bool forPlayers_ = true;
    // CSS px per canvas unit.
    float css() { return game.rt().ui().fit().scale / GetParam().cssScale; }

    ads_sdk::AdsSdk& ads() { return game.ads(); }

    // The active object at the end of `path` ("Card/CloseButton": a CloseButton whose parent is
    // named Card), or null.
    engine::SceneObject* active(std::string_view path) {
        std::vector<std::string_view> names;
        for (std::size_t from = 0;;) {
            const std::size_t slash = path.find('/', from);
            names.push_back(path.substr(from, slash - from));
            if (slash == std::string_view::npos) break;
            from = slash + 1;
        }
        engine::SceneObject* found = nullptr;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (found || !o.activeInHierarchy()) return;
            const engine::SceneObject* p = &o;
            for (auto name = names.rbegin(); name != names.rend(); ++name, p = p->parent())
                if (!p || p->name != *name) return;
            found = &o;
        });
        return found;
    }
    bool shown(std::string_view path) { return active(path) != nullptr; }

    // Runs frames, closing full-screen ads as a player does, until `done` holds; false after
    // `limit` seconds.
    bool until(const std::function<bool()>& done, double limit = 30.0) {
        for (double t = 0; t < limit; t += 0.1) {
            if (ads().onScreen()) checkAdClose();
            if (ads().onScreen()) ads().watchToEnd();
            if (done()) return true;
            game.step(0.1);
        }
        return done();
    }
    // Lets intros, scale-ins and ad loads finish.
    void settle(double seconds = 2.0) {
        until([] { return false; }, seconds);
    }
    void tap(std::string_view path) {
        ASSERT_TRUE(until([&] { return shown(path); }, 10.0)) << path << " is not shown";
        game.tap(*active(path));
        settle();
    }

    std::vector<std::pair<std::string, engine::Rect>> adViews() { return game.adViews(); }

    // By touch a full-screen ad's close button is a finger's size and stands clear of the
    // screen's rounded corner.
    void checkAdClose() {
        if (!touch()) return;
        std::vector<ads_sdk::ViewInfo> views;
        ads().views(views);
        const engine::Screen& screen = game.rt().screen();
        const float k = 1.0f / GetParam().cssScale;
        for (const ads_sdk::ViewInfo& v : views) {
            if (!v.fullScreen) continue;
            const ads_sdk::Rect& c = v.closeRect;
            const glm::vec2 size = glm::vec2(c.width, c.height) * k;
            EXPECT_TRUE(size.x >= kMinTarget - 0.5f && size.y >= kMinTarget - 0.5f)
                << "the ad's close button is " << size.x << "x" << size.y << " CSS px";
            EXPECT_GE(static_cast<float>(std::min(c.y, screen.width - c.x - c.width)) * k,
                      kMinGap - 0.5f)
                << "the ad's close button is in the screen's corner";
        }
    }

    // Where a control can be pressed: its rectangle, cut to the view of the scroll list it
    // moves in.
    static engine::Rect pressable(const engine::SceneObject& o) {
        engine::Rect r = o.get<engine::UiRect>()->canvasRect();
        for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
            if (p->get<engine::ScrollView>())
                r = r.intersect(p->get<engine::UiRect>()->canvasRect());
        return r;
    }

    // Every control a player can reach (shown, interactable, and not under a popup's layer),
    // in every canvas, lies on screen and clear of every ad view on screen, and so does every
    // shown text; in touch mode the finger's rules hold too.
    void checkControls(const std::string& where, bool someShown = true) {
        SCOPED_TRACE(where);
        if (ads().onScreen()) ads().watchToEnd();
        const auto views = adViews();
        const glm::vec2 canvas = game.rt().ui().fit().size;
        std::vector<std::pair<const engine::SceneObject*, engine::Rect>> controls;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.get<engine::UiRect>()) return;
            const auto* button = o.get<engine::Button>();
            const auto* slider = o.get<engine::Slider>();
            if (!(button && button->interactable) && !slider) return;
            const engine::Rect r = pressable(o);
            if (r.width() <= 0 || r.height() <= 0) return;
            const engine::SceneObject* top =
                game.rt().ui().hitTest(game.rt().ui().screenCenterOf(*o.get<engine::UiRect>()));
            while (top && top != &o) top = top->parent();
            if (!top) return;
            controls.emplace_back(&o, r);
            const std::string what = name(o);
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= canvas.x + 0.5f &&
                        r.max.y <= canvas.y + 0.5f)
                << what << " is off screen";
            if (forPlayers_ && touch()) {
                const float side = GetParam().sideStrips / css();
                EXPECT_TRUE(r.min.x >= side - 0.5f && r.max.x <= canvas.x - side + 0.5f)
                    << what << " lies in the screen's notch or rounded corners";
            }
            for (const auto& [label, view] : views) {
                const engine::Rect both = r.intersect(view);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << what << " is under " << label;
                if (touch() && forPlayers_) {
                    EXPECT_GE(distance(r, view) * css(), kMinAdGap - 0.5f)
                        << what << " is within a finger of " << label;
                }
            }
            if (touch() && forPlayers_ && (button || slider->interactable)) {
                const engine::Rect whole = o.get<engine::UiRect>()->canvasRect();
                EXPECT_TRUE(whole.width() * css() >= kMinTarget - 0.5f &&
                            whole.height() * css() >= kMinTarget - 0.5f)
                    << what << " is " << whole.width() * css() << "x" << whole.height() * css()
                    << " CSS px";
            }
        });
        if (touch() && forPlayers_) {
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const auto& [a, ra] = controls[i];
                    const auto& [b, rb] = controls[j];
                    if (within(*a, *b) || within(*b, *a)) continue;
                    EXPECT_GE(distance(ra, rb) * css(), kMinGap - 0.5f)
                        << name(*a) << " and " << name(*b) << " are too close";
                }
        }
        checkTexts(views, controls);
        checkNothingOver(controls);
        if (someShown) {
            EXPECT_GT(controls.size(), 0u) << "no control is shown";
        }
    }

    // At the outcome the train lies where the panel and the ad views leave the screen free: the
    // crashed engine, or the whole won train's place at the platform (hidden by then).
    void checkTrainBeside(const std::string& where, std::string_view panelName, bool whole) {
        SCOPED_TRACE(where);
        engine::SceneObject* train =
            game.object("Train" + std::to_string(game.rt().prefs().getInt("Player")));
        ASSERT_TRUE(train);
        engine::SceneObject* shown = train;
        if (!whole)
            for (engine::SceneObject* child : train->children())
                if (child->tag == "TrainEngine") shown = child;
        const auto box = content_test::drawnBox(game.rt(), *shown);
        ASSERT_TRUE(box) << "the train is behind the camera";
        const glm::vec2 canvas = game.rt().ui().fit().size;
        EXPECT_TRUE(box->min.x >= 0 && box->min.y >= 0 && box->max.x <= canvas.x &&
                    box->max.y <= canvas.y)
            << "the train runs off screen";
        auto views = adViews();
        EXPECT_TRUE(std::any_of(views.begin(), views.end(), [](const auto& v) {
            return v.first.find("300x250") != v.first.npos;
        })) << "no medium rectangle at the outcome";
        ASSERT_TRUE(active(panelName));
        views.emplace_back(panelName, active(panelName)->get<engine::UiRect>()->canvasRect());
        for (const auto& [label, view] : views) {
            const engine::Rect both = box->intersect(view);
            EXPECT_FALSE(both.width() > 0 && both.height() > 0) << "the train lies under " << label;
        }
    }

    // By touch the driving controls lie in the lower corners, under the thumbs of a player who
    // holds the phone in both hands, and pause and CAM in the upper half, well away from them.
    void checkThumbs() {
        const glm::vec2 canvas = game.rt().ui().fit().size;
        std::vector<engine::Rect> driving;
        for (const char* name :
             {"ThrottleUpButton", "ThrottleDownButton", "BrakeButton", "HornButton"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(shown(name));
            const engine::Rect r = active(name)->get<engine::UiRect>()->canvasRect();
            EXPECT_LT(r.center().y, 0.5f * canvas.y);
            EXPECT_TRUE(r.center().x < 0.25f * canvas.x || r.center().x > 0.75f * canvas.x);
            driving.push_back(r);
        }
        for (const char* name : {"PauseButton", "CameraButton"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(shown(name));
            const engine::Rect r = active(name)->get<engine::UiRect>()->canvasRect();
            EXPECT_GT(r.center().y, 0.5f * canvas.y);
            for (const engine::Rect& d : driving) EXPECT_GE(distance(r, d) * css(), 40.0f);
        }
    }

    // Whether a popup's dimmed layer (black, over the whole canvas) is drawn over `o`: a later
    // sibling of `o` or of one of its parents.
    static bool underLayer(const engine::SceneObject& o) {
        for (const engine::SceneObject* p = &o; p->parent(); p = p->parent()) {
            const auto& siblings = p->parent()->children();
            for (auto s = std::find(siblings.begin(), siblings.end(), p) + 1; s != siblings.end();
                 ++s) {
                const auto* image = (*s)->get<engine::Image>();
                const auto* rect = (*s)->get<engine::UiRect>();
                if ((*s)->activeInHierarchy() && image && rect && image->colour.r == 0 &&
                    image->colour.g == 0 && image->colour.b == 0 &&
                    rect->anchorMin == glm::vec2(0, 0) && rect->anchorMax == glm::vec2(1, 1))
                    return true;
            }
        }
        return false;
    }

    // Whether what takes the pointer at the middle of `o` belongs to a canvas drawn above
    // `o`'s own (`root`): a popup of its own canvas covers it.
    bool underCanvasAbove(const engine::SceneObject& o, const engine::SceneObject& root) {
        const engine::SceneObject* top =
            game.rt().ui().hitTest(game.rt().ui().screenCenterOf(*o.get<engine::UiRect>()));
        if (!top) return false;
        while (top->parent()) top = top->parent();
        const auto* above = top->get<engine::Canvas>();
        return top != &root && above &&
               above->sortingOrder > root.get<engine::Canvas>()->sortingOrder;
    }

    static std::string name(const engine::SceneObject& o) {
        return fmt::format("{}/{}", o.parent() ? o.parent()->name : "", o.name);
    }

    // No picture of another part of the screen (a card, a badge, a needle) lies partly over a
    // reachable control, in any mode: a control stands on a card wholly or not at all. A
    // popup's dimmed layer and the backgrounds that fill the canvas are not pictures of that
    // kind.
    void checkNothingOver(
        const std::vector<std::pair<const engine::SceneObject*, engine::Rect>>& controls) {
        if (!forPlayers_) return;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            const auto* image = o.get<engine::Image>();
            const auto* rect = o.get<engine::UiRect>();
            if (!image || !rect || image->colour.a <= 0 || !o.activeInHierarchy()) return;
            if (rect->anchorMin != rect->anchorMax) return;
            if (o.get<engine::Button>() || o.get<engine::Slider>()) return;
            const engine::Rect r = rect->canvasRect();
            if (r.width() <= 0 || r.height() <= 0 || underLayer(o)) return;
            for (const auto& [control, area] : controls) {
                if (within(o, *control) || within(*control, o)) continue;
                if (r.contains(area.min) && r.contains(area.max)) continue;  // stands on it
                const engine::Rect both = area.intersect(r);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << name(o) << " lies over " << name(*control);
            }
        });
    }

    // Every text shown on screen lies clear of the ad views; in touch mode it is tall enough,
    // and clear of every reachable control it is not part of, so that no caption reads as a
    // button's or hides under one.
    void checkTexts(
        const std::vector<std::pair<std::string, engine::Rect>>& views,
        const std::vector<std::pair<const engine::SceneObject*, engine::Rect>>& controls) {
        if (!forPlayers_) return;
        const engine::Rect screen{{0, 0}, game.rt().ui().fit().size};
        game.rt().forEachObject([&](engine::SceneObject& o) {
            const auto* text = o.get<engine::Text>();
            if (!text || text->text.empty() || !o.activeInHierarchy()) return;
            const auto* rect = o.get<engine::UiRect>();
            const engine::SceneObject* root = &o;
            while (root->parent()) root = root->parent();
            if (!rect || !root->get<engine::Canvas>()) return;
            const engine::Rect r = pressable(o);
            const engine::Rect seen = r.intersect(screen);
            if (seen.width() <= 0 || seen.height() <= 0) return;
            if (underLayer(o)) return;
            for (const auto& [label, view] : views) {
                const engine::Rect both = r.intersect(view);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << name(o) << " \"" << text->text << "\" runs under " << label;
            }
            if (!touch()) return;
            const float scale = rect->rectSize().y > 0 ? r.height() / rect->rectSize().y : 1.0f;
            if (scale < 0.05f) return;  // not grown in yet
            if (underCanvasAbove(o, *root)) return;
            for (const auto& [control, area] : controls) {
                if (within(o, *control) || within(*control, o)) continue;
                const engine::Rect both = area.intersect(r);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << name(o) << " \"" << text->text << "\" lies over " << name(*control);
            }
            const float least = root->name == "HUD" ? kMinHudText : kMinText;
            EXPECT_GE(text->fontSize * scale * css(), least - 0.5f)
                << name(o) << " \"" << text->text << "\" is " << text->fontSize * scale * css()
                << " CSS px";
        });
    }
};

TEST_P(ScreenLayout, NoControlOfAnySceneLiesUnderAnAd) {
    game.launch();
    ASSERT_TRUE(until([&] { return shown("AcceptButton"); }));
    checkControls("consent");
    tap("AcceptButton");
    ASSERT_TRUE(
        until([&] { return game.scene() == "MainScean" && !game.loading().screen().shown; }));
    settle();
    if (shown("DailyCalendar")) {
        ASSERT_TRUE(until([&] { return shown("DailyCalendar/Layer/Card/CloseButton"); }));
        checkControls("daily calendar");
        tap("DailyCalendar/Layer/Card/CloseButton");
    }
    ASSERT_TRUE(shown("TutorialCanvas/Tutorial"));
    checkControls("menu tutorial");
    tap("Tutorial/SkipButton");
    checkControls("start panel");

    const struct {
        const char* opener;
        const char* closer;
    } popups[] = {{"StartPanel/SpinButton", "WheelPanel/Card/CloseButton"},
                  {"StartPanel/BonusButton", "Card/CloseButton"},
                  {"StartPanel/SettingsButton", "SettingPanel/Card/CloseButton"},
                  {"Canvas/BackButton", "ExitPanel/Card/NoButton"}};
    for (const auto& popup : popups) {
        tap(popup.opener);
        checkControls(popup.opener);
        tap(popup.closer);
    }
    tap("StartPanel/PlayButton");
    checkControls("garage");
    tap("GaragePanel/NextTrain");
    checkControls("garage, a locked train");
    tap("GaragePanel/PreviousTrain");
    tap("GaragePanel/NextButton");
    checkControls("modes");
    tap("ModePanel/CityButton");
    checkControls("city levels");
    tap("Levels/Level0");

    ASSERT_TRUE(until([&] { return shown("BoardingCanvas"); }, 10.0));
    settle(1.0);
    checkControls("boarding", false);
    ASSERT_TRUE(until([&] { return shown("HUD") && !game.loading().screen().shown; }, 60.0));
    settle();
    checkControls("level start: objective and tutorial");
    tap("ObjectivePanel/ObjectiveOkButton");
    while (shown("TutorialPanel/TutorialNextButton")) tap("TutorialPanel/TutorialNextButton");
    checkControls("driving");
    if (touch()) checkThumbs();
    tap("PauseButton");
    checkControls("pause");
    tap("ResumeButton");

    game.rt().scenes().load("AdsTest");  // the developer's ad panel, with each of its banners
    forPlayers_ = false;
    ASSERT_TRUE(until([&] { return shown("AdsTestPanel") && !game.loading().screen().shown; }));
    for (const char* banner :
         {"AdsTestPanel/showBannerTest", "AdsTestPanel/ShowAdaptiveBannerTest"}) {
        tap(banner);
        checkControls(banner);
    }

    forPlayers_ = true;
    game.rt().scenes().load("CityLevel4");  // a junction: the turn buttons show
    ASSERT_TRUE(until([&] { return shown("HUD") && !game.loading().screen().shown; }));
    settle();
    tap("ObjectivePanel/ObjectiveOkButton");
    ASSERT_TRUE(shown("LeftTurnButton"));
    checkControls("junction level");
    game.rt().input().setKey(engine::Key::W, true);
    ASSERT_TRUE(until([&] { return shown("WaterFall"); }, 300.0));
    game.rt().input().setKey(engine::Key::W, false);
    settle();
    checkControls("crash");
    checkTrainBeside("crash", "WaterFall", false);

    game.rt().install<content::Autopilot>(game.rt());
    game.rt().scenes().load("CityLevel1");
    ASSERT_TRUE(until([&] { return shown("WinPanel"); }, 600.0));
    settle();
    checkControls("win");
    checkTrainBeside("win", "WinPanel", true);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         testing::Values(Shape{"16x9", 1920, 1080}, Shape{"19_5x9", 2340, 1080},
                                         Shape{"4x3", 1440, 1080}, Shape{"SmallWindow", 800, 600},
                                         Shape{"Phone844x390", 2532, 1170, 3.0f},
                                         Shape{"Phone640x360", 1280, 720, 2.0f},
                                         Shape{"Phone844x390Notch", 2532, 1170, 3.0f, 47, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
