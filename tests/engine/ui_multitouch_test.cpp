// Several fingers at once: each is a pointer of its own, so a button held under one finger
// stays held while another finger taps a second button, and lifting one finger ends only its
// own press.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

constexpr float kFrame = 1.0f / 60.0f;

// Two buttons of 300 by 200 lie 500 to the left and right of the centre, so they span x -650 to
// -350 and 350 to 650 and no finger can touch both.
class MultiTouch : public ::testing::Test {
  protected:
    // The body may use the runtime and the counters although they are declared further down, since
    // members are initialised before it runs.
    MultiTouch() {
        rt.input().setMode(engine::InputMode::Touch);
        engine::SceneObject& canvas = rt.createObject("Canvas");
        canvas.add<engine::Canvas>();
        hold = &button(canvas, "Throttle", {-500, 0}, holdClicks);
        tap = &button(canvas, "Brake", {500, 0}, tapClicks);
        rt.frame(kFrame);
    }
    // The handler keeps a reference to the counter, so the counter has to live as long as clicks
    // can arrive; both are members of the fixture.
    engine::Button& button(engine::SceneObject& canvas, const char* name, glm::vec2 at,
                           int& clicks) {
        engine::SceneObject& o = rt.createObject(name, &canvas);
        o.add<engine::UiRect>(engine::UiRectDef{.size = {300, 200}});
        o.transform().setLocalPosition(glm::vec3(at, 0.0f));
        o.add<engine::Image>();
        engine::Button& b = o.add<engine::Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    }
    // Takes the complete set of fingers for one frame, so a finger that is still down has to be
    // listed again as stationary.
    void frame(std::vector<Touch> touches) {
        rt.input().setTouches(std::move(touches));
        rt.frame(kFrame);
    }
    // The offset counts from the middle of a 1920 by 1080 screen: -500 becomes 460 and 500 becomes
    // 1460.
    static Touch finger(int id, TouchPhase phase, float x) {
        return Touch{.id = id, .phase = phase, .position = {960.0f + x, 540.0f}};
    }

    engine::Runtime rt;
    engine::Button* hold = nullptr;
    engine::Button* tap = nullptr;
    int holdClicks = 0, tapClicks = 0;
};

TEST_F(MultiTouch, ASecondFingerTapsWhileTheFirstHolds) {
    frame({finger(1, TouchPhase::Began, -500)});
    EXPECT_TRUE(hold->pressed());
    frame({finger(1, TouchPhase::Stationary, -500), finger(2, TouchPhase::Began, 500)});
    EXPECT_TRUE(hold->pressed());
    EXPECT_TRUE(tap->pressed());
    frame({finger(1, TouchPhase::Stationary, -500), finger(2, TouchPhase::Ended, 500)});
    EXPECT_EQ(tapClicks, 1);
    EXPECT_FALSE(tap->pressed());
    EXPECT_TRUE(hold->pressed()) << "lifting the second finger must not let go of the first";
    EXPECT_EQ(holdClicks, 0);
    frame({finger(1, TouchPhase::Ended, -500)});
    EXPECT_EQ(holdClicks, 1);
    EXPECT_FALSE(hold->pressed());
}

TEST_F(MultiTouch, TwoFingersDownInOneFrameBothPressAndACancelClicksNothing) {
    frame({finger(1, TouchPhase::Began, -500), finger(2, TouchPhase::Began, 500)});
    EXPECT_TRUE(hold->pressed());
    EXPECT_TRUE(tap->pressed());
    // The second finger slides to 510, still well inside its button, so its press lives on while
    // the first finger's is cancelled without a click.
    frame({finger(1, TouchPhase::Canceled, -500), finger(2, TouchPhase::Moved, 510)});
    EXPECT_FALSE(hold->pressed());
    EXPECT_TRUE(tap->pressed());
    frame({finger(2, TouchPhase::Ended, 510)});
    EXPECT_EQ(holdClicks, 0);
    EXPECT_EQ(tapClicks, 1);
}

TEST_F(MultiTouch, TheMouseWaitsWhileAFingerIsDown) {
    frame({finger(1, TouchPhase::Began, -500)});
    // This is the middle of the second button, where a mouse press and release would count as a
    // click if no finger were down.
    rt.input().moveMouse({1460.0f, 540.0f});
    rt.input().setMouseButton(0, true);
    frame({finger(1, TouchPhase::Stationary, -500)});
    // The release gets a frame of its own, so the mouse goes through a whole click while the
    // finger stays on the other button.
    rt.input().setMouseButton(0, false);
    frame({finger(1, TouchPhase::Stationary, -500)});
    EXPECT_EQ(tapClicks, 0)
        << "on the desktop the left button comes as a finger too: one click, not two";
}

}  // namespace
