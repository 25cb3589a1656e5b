// The world pass's quality: it steps down while frames come slower than the goal, drops the
// multisampling last, tries the step above when there is room and waits longer after each try
// that fails, judges half a second of frames at a time, keeps to its steps, and ignores stalls.
#include "render/world_resolution.h"

#include <gtest/gtest.h>

namespace {

// Feeds frames of `seconds` each for `total` seconds; returns how many changed the quality.
int feed(render::WorldResolution& r, double seconds, double total) {
    int changes = 0;
    for (double t = 0.0; t < total - 1e-9; t += seconds) changes += r.frame(seconds) ? 1 : 0;
    return changes;
}

// Feeds frames of `seconds` each until the quality changes; returns the seconds it took, or 0
// when nothing changed within `limit` seconds.
double secondsUntilAChange(render::WorldResolution& r, double seconds, double limit = 100.0) {
    for (double t = seconds; t < limit; t += seconds)
        if (r.frame(seconds)) return t;
    return 0.0;
}

TEST(WorldResolution, DropsToTheStepThatFitsTheGoalAndStopsAtTheSmallest) {
    struct Case {
        double fps;
        float scale;
    };
    // Time goes with the pixels: 50 fps needs 0.91 of the width, 40 fps 0.82, 30 fps 0.71.
    for (const Case c : {Case{50.0, 0.9f}, Case{40.0, 0.8f}, Case{30.0, 0.7f}, Case{10.0, 0.5f}}) {
        render::WorldResolution r(60.0);
        EXPECT_NEAR(secondsUntilAChange(r, 1.0 / c.fps), 0.5, 1.0 / c.fps) << c.fps;
        EXPECT_FLOAT_EQ(r.scale(), c.scale) << c.fps;
    }
    render::WorldResolution r(60.0);
    EXPECT_EQ(feed(r, 1.0 / 5.0, 5.0), 1);  // nothing below the smallest step
    EXPECT_FLOAT_EQ(r.scale(),
                    render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 1].scale);
    EXPECT_FALSE(r.multisample());
}

TEST(WorldResolution, MultisamplingGoesOnlyOnceTheSmallestScaleIsTooSlow) {
    render::WorldResolution r(60.0);
    secondsUntilAChange(r, 1.0 / 30.0);
    EXPECT_TRUE(r.multisample());
    // Still too slow at half the width with multisampling: without it, at the smallest scale.
    feed(r, 1.0 / 40.0, 1.0);
    EXPECT_FLOAT_EQ(r.scale(), 0.5f);
    EXPECT_FALSE(r.multisample());
}

// A software rasteriser spends much of a frame on work the pixels do not change: the step
// above is tried whenever a window leaves room, and one that proves too slow waits 2 s, then
// 4 s, before it is tried again. A try is judged by half a second of its frames, however slow.
TEST(WorldResolution, AStepTooSlowWhenTriedWaitsLongerEachTime) {
    render::WorldResolution r(60.0);
    secondsUntilAChange(r, 1.0 / 9.0);
    ASSERT_FALSE(r.multisample());
    ASSERT_FLOAT_EQ(r.scale(), 0.5f);
    const double fast = 1.0 / 75.0, slow = 1.0 / 20.0;
    EXPECT_NEAR(secondsUntilAChange(r, fast), 0.5, 0.02);  // room to spare: 0.6 is tried at once
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
    EXPECT_NEAR(secondsUntilAChange(r, slow), 0.5, 0.06);  // and it is too slow
    EXPECT_FLOAT_EQ(r.scale(), 0.5f);
    EXPECT_NEAR(secondsUntilAChange(r, fast), 2.0, 0.52);  // tried again after 2 s
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
    EXPECT_NEAR(secondsUntilAChange(r, slow), 0.5, 0.06);
    EXPECT_NEAR(secondsUntilAChange(r, fast), 4.0, 0.52);  // then after 4 s
    // A step that holds the goal when tried is kept.
    EXPECT_EQ(feed(r, 1.0 / 62.0, 5.0), 0);
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
}

TEST(WorldResolution, AFailedTryGoesBackToTheStepItWasMadeFrom) {
    render::WorldResolution r(60.0);
    secondsUntilAChange(r, 1.0 / 9.0);
    for (float scale : {0.6f, 0.7f}) {
        ASSERT_GT(secondsUntilAChange(r, 1.0 / 80.0), 0.0);
        ASSERT_FLOAT_EQ(r.scale(), scale);
    }
    ASSERT_FALSE(r.multisample());
    // Multisampling at half the width is tried, and is far too slow: back to 0.7 without it,
    // where the pixels alone would have said the smallest step.
    EXPECT_GT(secondsUntilAChange(r, 1.0 / 80.0), 0.0);
    EXPECT_TRUE(r.multisample());
    EXPECT_GT(secondsUntilAChange(r, 1.0 / 20.0), 0.0);
    EXPECT_FLOAT_EQ(r.scale(), 0.7f);
    EXPECT_FALSE(r.multisample());
}

TEST(WorldResolution, HoldsAtTheGoalAndStepsUpOnlyWithRoomToSpare) {
    render::WorldResolution r(60.0);
    secondsUntilAChange(r, 1.0 / 30.0);
    ASSERT_FLOAT_EQ(r.scale(), 0.7f);
    // Just at the goal: nothing to spare for the larger picture.
    EXPECT_EQ(feed(r, 1.0 / 60.0, 5.0), 0);
    EXPECT_FLOAT_EQ(r.scale(), 0.7f);
    // Fast enough that the larger picture still holds the goal: up within the window.
    const double up = secondsUntilAChange(r, 1.0 / 120.0);
    EXPECT_GT(up, 0.0);
    EXPECT_LE(up, 0.51);
    EXPECT_FLOAT_EQ(r.scale(), 0.8f);
    feed(r, 1.0 / 200.0, 5.0);
    EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

// Paced frames may run 4 % over the goal (a display's period and timer noise); free-running
// ones are held to the goal itself.
TEST(WorldResolution, FreeRunningFramesAreHeldToTheGoalItself) {
    const double justUnder = 1.0 / 58.5;
    render::WorldResolution paced(60.0, true), free(60.0, false);
    EXPECT_EQ(feed(paced, justUnder, 3.0), 0);
    EXPECT_EQ(feed(free, justUnder, 0.6), 1);
    EXPECT_LT(free.scale(), 1.0f);
}

TEST(WorldResolution, StallsAndEmptyFramesAreLeftOut) {
    render::WorldResolution r(60.0);
    EXPECT_EQ(feed(r, 2.0, 600.0), 0);  // a level loading
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(r.frame(0.0));  // the first frame has no previous one
    EXPECT_EQ(r.scale(), 1.0f);
}

TEST(WorldResolution, AfterAStallEveryStepMayBeTriedAgain) {
    render::WorldResolution r(60.0);
    secondsUntilAChange(r, 1.0 / 9.0);
    secondsUntilAChange(r, 1.0 / 75.0);
    secondsUntilAChange(r, 1.0 / 20.0);  // 0.6 tried and too slow: it waits
    ASSERT_FLOAT_EQ(r.scale(), 0.5f);
    r.frame(1.0);  // a new level loads
    EXPECT_NEAR(secondsUntilAChange(r, 1.0 / 75.0), 0.5, 0.02);
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
}

}  // namespace

TEST(WorldResolution, AHeldStepStaysWhateverTheFramesUntilItIsLetGo) {
    render::WorldResolution r(60.0);
    r.hold(2);
    EXPECT_TRUE(r.held());
    EXPECT_EQ(feed(r, 1.0 / 10.0, 5.0), 0);
    EXPECT_FLOAT_EQ(r.scale(), 0.8f);
    EXPECT_TRUE(r.multisample());
    r.hold(render::WorldResolution::kStepCount + 4);
    EXPECT_FLOAT_EQ(r.scale(),
                    render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 1].scale);
    r.hold(-1);
    EXPECT_FALSE(r.held());
    // Let go, it climbs again from where it was held.
    EXPECT_NEAR(secondsUntilAChange(r, 1.0 / 120.0), 0.5, 0.01);
    EXPECT_FLOAT_EQ(r.scale(),
                    render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 2].scale);
}
