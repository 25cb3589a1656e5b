// The world pass's quality: it steps down while frames come slower than the goal, drops the
// multisampling last, tries the step above when there is room and waits longer after each try
// that fails, keeps to its steps, and ignores stalls.
#include <gtest/gtest.h>

#include "render/world_resolution.h"

namespace {

// Feeds `frames` frames of `seconds` each; returns how many changed the scale.
int run(render::WorldResolution& r, double seconds, int frames) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += r.frame(seconds) ? 1 : 0;
    return changes;
}

TEST(WorldResolution, DropsToTheStepThatFitsTheGoalAndStopsAtTheSmallest) {
    struct Case {
        double fps;
        float scale;
    };
    // Time goes with the pixels: 50 fps needs 0.91 of the width, 40 fps 0.82, 30 fps 0.71.
    for (const Case c : {Case{50.0, 0.9f}, Case{40.0, 0.8f}, Case{30.0, 0.7f}, Case{10.0, 0.5f}}) {
        render::WorldResolution r(60.0);
        EXPECT_EQ(run(r, 1.0 / c.fps, 30), 1) << c.fps;
        EXPECT_FLOAT_EQ(r.scale(), c.scale) << c.fps;
    }
    render::WorldResolution r(60.0);
    EXPECT_EQ(run(r, 1.0 / 5.0, 30 * 5), 1);  // nothing below the smallest step
    EXPECT_FLOAT_EQ(r.scale(), render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 1].scale);
    EXPECT_FALSE(r.multisample());
}

TEST(WorldResolution, MultisamplingGoesOnlyOnceTheSmallestScaleIsTooSlow) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 30.0, 30);
    EXPECT_TRUE(r.multisample());
    // Still too slow at half the width with multisampling: without it, at the smallest scale.
    run(r, 1.0 / 40.0, 30 * 2);
    EXPECT_FLOAT_EQ(r.scale(), 0.5f);
    EXPECT_FALSE(r.multisample());
}

// Windows of `seconds` frames fed until the quality changes (at most `limit`).
int windowsUntilAChange(render::WorldResolution& r, double seconds, int limit = 100) {
    for (int window = 1; window <= limit; ++window)
        if (run(r, seconds, 30) > 0) return window;
    return 0;
}

// A software rasteriser spends much of a frame on work the pixels do not change: the step
// above is tried whenever a window leaves room, and one that proves too slow waits 2 s, then
// 4 s, before it is tried again.
TEST(WorldResolution, AStepTooSlowWhenTriedWaitsLongerEachTime) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 10.0, 30);
    ASSERT_FALSE(r.multisample());
    ASSERT_FLOAT_EQ(r.scale(), 0.5f);
    // A window of 30 frames at 80 fps lasts 0.375 s.
    const double fast = 1.0 / 80.0, slow = 1.0 / 50.0;
    EXPECT_EQ(windowsUntilAChange(r, fast), 1);  // room to spare: 0.6 is tried at once
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
    EXPECT_EQ(windowsUntilAChange(r, slow), 1);  // and it is too slow
    EXPECT_FLOAT_EQ(r.scale(), 0.5f);
    EXPECT_EQ(windowsUntilAChange(r, fast), 6);  // tried again after 2 s
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
    EXPECT_EQ(windowsUntilAChange(r, slow), 1);
    EXPECT_EQ(windowsUntilAChange(r, fast), 11);  // then after 4 s
    // A step that holds the goal when tried is kept.
    EXPECT_EQ(windowsUntilAChange(r, 1.0 / 62.0, 10), 0);
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
}

TEST(WorldResolution, AFailedTryGoesBackToTheStepItWasMadeFrom) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 10.0, 30);
    for (float scale : {0.6f, 0.7f}) {
        ASSERT_EQ(windowsUntilAChange(r, 1.0 / 80.0), 1);
        ASSERT_FLOAT_EQ(r.scale(), scale);
    }
    ASSERT_FALSE(r.multisample());
    // Multisampling at half the width is tried, and is far too slow: back to 0.7 without it,
    // where the pixels alone would have said the smallest step.
    EXPECT_EQ(windowsUntilAChange(r, 1.0 / 80.0), 1);
    EXPECT_TRUE(r.multisample());
    EXPECT_EQ(windowsUntilAChange(r, 1.0 / 20.0), 1);
    EXPECT_FLOAT_EQ(r.scale(), 0.7f);
    EXPECT_FALSE(r.multisample());
}

TEST(WorldResolution, HoldsAtTheGoalAndStepsUpOnlyWithRoomToSpare) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 30.0, 30);
    ASSERT_FLOAT_EQ(r.scale(), 0.7f);
    // Just at the goal: stepping up to 0.8 would need (0.8 / 0.7)^2 = 1.31 times the time.
    EXPECT_EQ(run(r, 1.0 / 60.0, 30 * 10), 0);
    EXPECT_FLOAT_EQ(r.scale(), 0.7f);
    // Fast enough that the larger picture still holds the goal: one step a window.
    EXPECT_EQ(run(r, 1.0 / 120.0, 30), 1);
    EXPECT_FLOAT_EQ(r.scale(), 0.8f);
    run(r, 1.0 / 200.0, 30 * 10);
    EXPECT_FLOAT_EQ(r.scale(), 1.0f);
}

// Paced frames may run 4 % over the goal (a display's period and timer noise); free-running
// ones are held to the goal itself.
TEST(WorldResolution, FreeRunningFramesAreHeldToTheGoalItself) {
    const double justUnder = 1.0 / 58.5;
    render::WorldResolution paced(60.0, true), free(60.0, false);
    EXPECT_EQ(run(paced, justUnder, 30 * 4), 0);
    EXPECT_EQ(run(free, justUnder, 30), 1);
    EXPECT_LT(free.scale(), 1.0f);
}

TEST(WorldResolution, StallsAndEmptyFramesAreLeftOut) {
    render::WorldResolution r(60.0);
    EXPECT_EQ(run(r, 2.0, 300), 0);   // a level loading
    EXPECT_EQ(run(r, 0.0, 300), 0);   // the first frame has no previous one
    EXPECT_EQ(r.scale(), 1.0f);
}

TEST(WorldResolution, AfterAStallEveryStepMayBeTriedAgain) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 10.0, 30);
    run(r, 1.0 / 80.0, 30);
    run(r, 1.0 / 50.0, 30);  // 0.6 tried and too slow: it waits
    ASSERT_FLOAT_EQ(r.scale(), 0.5f);
    run(r, 1.0, 1);          // a new level loads
    EXPECT_EQ(windowsUntilAChange(r, 1.0 / 80.0), 1);
    EXPECT_FLOAT_EQ(r.scale(), 0.6f);
}

}  // namespace
