// The safe area's layout: a rect anchored to a screen edge moves in by that edge's strip, a
// full-screen background stays and what is anchored to its edges moves, a centred rect moves
// only as far as it pokes into a strip; a new strip width replaces the old shift, a position
// its owner sets afresh (a tween) is shifted again, and strips of 0 put everything back.
#include "content/safe_area.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui.h"

namespace {

class SafeAreaLayout : public testing::Test {
  protected:
    // A 1920x1080 screen: one canvas unit is one pixel.
    engine::Runtime rt;
    content::SafeArea& area = rt.install<content::SafeArea>(rt);
    engine::SceneObject& canvas = rt.createObject("Canvas");

    SafeAreaLayout() { canvas.add<engine::Canvas>(); }

    engine::SceneObject& rect(engine::SceneObject& parent, engine::UiRectDef def, glm::vec2 at) {
        engine::SceneObject& o = parent.createChild("Rect");
        o.add<engine::UiRect>(def);
        o.transform().setLocalPosition({at, 0});
        return o;
    }
    glm::vec2 at(const engine::SceneObject& o) { return glm::vec2(o.transform().localPosition()); }
};

TEST_F(SafeAreaLayout, EdgeRectsMoveInCentredOnesOnlyAsFarAsTheyPokeIn) {
    engine::SceneObject& left =
        rect(canvas, {.anchorMin = {0, 1}, .anchorMax = {0, 1}}, {100, -80});
    engine::SceneObject& right =
        rect(canvas, {.anchorMin = {1, 0}, .anchorMax = {1, 0}}, {-100, 80});
    engine::SceneObject& layer =
        rect(canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, {0, 0});
    engine::SceneObject& onLayer =
        rect(layer, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}}, {60, 0});
    // 1800 wide about the middle: 60 units from each edge, and an inner rect that moves with it.
    engine::SceneObject& wide = rect(canvas, {.size = {1800, 100}}, {-30, 0});
    engine::SceneObject& inner =
        rect(wide, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}}, {10, 0});
    engine::SceneObject& middle = rect(canvas, {.size = {200, 100}}, {0, 0});

    area.setInsets({.left = 100, .right = 40, .top = 20, .bottom = 30});
    rt.frame(1.0f / 60);
    EXPECT_EQ(at(left), glm::vec2(200, -100));
    EXPECT_EQ(at(right), glm::vec2(-140, 80));  // the home bar's strip moves nothing
    EXPECT_EQ(at(layer), glm::vec2(0, 0));
    EXPECT_EQ(at(onLayer), glm::vec2(160, 0));
    EXPECT_EQ(at(wide), glm::vec2(40, 0));  // 10 in from the left strip, clear of the right one
    EXPECT_EQ(at(inner), glm::vec2(10, 0));
    EXPECT_EQ(at(middle), glm::vec2(0, 0));

    area.setInsets({});
    rt.frame(1.0f / 60);
    EXPECT_EQ(at(left), glm::vec2(100, -80));
    EXPECT_EQ(at(right), glm::vec2(-100, 80));
    EXPECT_EQ(at(onLayer), glm::vec2(60, 0));
    EXPECT_EQ(at(wide), glm::vec2(-30, 0));
}

TEST_F(SafeAreaLayout, ANewWidthReplacesTheShiftAndAFreshPositionIsShiftedAgain) {
    engine::SceneObject& pause =
        rect(canvas, {.anchorMin = {1, 1}, .anchorMax = {1, 1}}, {-100, -100});
    const struct {
        float strip;
        std::optional<glm::vec2> setByOwner;  // a position its owner sets before the frame
        glm::vec2 expected;
    } steps[] = {
        {50, std::nullopt, {-150, -100}},          {80, std::nullopt, {-180, -100}},
        {80, glm::vec2{-120, -100}, {-200, -100}},  // a tween moves it: the strip comes on top
        {80, std::nullopt, {-200, -100}},          {0, std::nullopt, {-120, -100}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.strip);
        if (step.setByOwner) pause.transform().setLocalPosition({*step.setByOwner, 0});
        area.setInsets({.right = step.strip});
        rt.frame(1.0f / 60);
        EXPECT_EQ(at(pause), step.expected);
    }
}

}  // namespace
