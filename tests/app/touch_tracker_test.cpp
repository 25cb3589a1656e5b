// Fingers from the browser's touch events into the engine's touches, frame by frame: a quick
// tap between two frames still begins and ends, several fingers keep their own ids and phases,
// and a finger that went is reported once and then gone.
#include "app/touch_tracker.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

TEST(TouchTracker, AFingerBeginsMovesAndEndsOnceEach) {
    app::TouchTracker fingers;
    fingers.down(3, {10, 20});
    auto t = fingers.take();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, 3);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(fingers.take()[0].phase, TouchPhase::Stationary);
    fingers.move(3, {14, 17});
    t = fingers.take();
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].deltaPosition, glm::vec2(4, -3));
    fingers.up(3, {14, 17});
    EXPECT_EQ(fingers.take()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(fingers.take().empty());
}

TEST(TouchTracker, ATapBetweenTwoFramesStillBeginsAndEnds) {
    app::TouchTracker fingers;
    fingers.down(1, {5, 5});
    fingers.up(1, {5, 5});
    auto t = fingers.take();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    t = fingers.take();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(fingers.take().empty());
}

TEST(TouchTracker, TwoFingersKeepTheirOwnPhasesAndACancelAllCancelsThoseDown) {
    app::TouchTracker fingers;
    fingers.down(1, {0, 0});
    fingers.take();
    fingers.down(2, {50, 0});
    auto t = fingers.take();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    fingers.up(2, {50, 0});
    t = fingers.take();
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    fingers.cancelAll();
    t = fingers.take();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, 1);
    EXPECT_EQ(t[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(fingers.take().empty());
}

}  // namespace
