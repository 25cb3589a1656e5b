// The world pass's scale: it steps down while frames come slower than the goal, back up only
// when the larger picture would still hold it, keeps to its steps, and ignores stalls.
#include <gtest/gtest.h>

#include "render/world_resolution.h"

namespace {

// Feeds `frames` frames of `seconds` each; returns how many changed the scale.
int run(render::WorldResolution& r, double seconds, int frames) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += r.frame(seconds) ? 1 : 0;
    return changes;
}

TEST(WorldResolution, StepsDownWhileSlowAndStopsAtTheSmallestStep) {
    render::WorldResolution r(60.0);
    EXPECT_EQ(r.scale(), 1.0f);
    EXPECT_EQ(run(r, 1.0 / 20.0, 30), 1);
    EXPECT_FLOAT_EQ(r.scale(), 0.9f);
    run(r, 1.0 / 20.0, 30 * 20);
    EXPECT_FLOAT_EQ(r.scale(), render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 1]);
}

TEST(WorldResolution, HoldsAtTheGoalAndStepsUpOnlyWithRoomToSpare) {
    render::WorldResolution r(60.0);
    run(r, 1.0 / 30.0, 30 * 3);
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

TEST(WorldResolution, StallsAndEmptyFramesAreLeftOut) {
    render::WorldResolution r(60.0);
    EXPECT_EQ(run(r, 2.0, 300), 0);   // a level loading
    EXPECT_EQ(run(r, 0.0, 300), 0);   // the first frame has no previous one
    EXPECT_EQ(r.scale(), 1.0f);
}

}  // namespace
