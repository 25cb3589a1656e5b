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
    EXPECT_FLOAT_EQ(r.scale(), render::WorldResolution::kSteps[render::WorldResolution::kStepCount - 1]);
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

TEST(WorldResolution, StallsAndEmptyFramesAreLeftOut) {
    render::WorldResolution r(60.0);
    EXPECT_EQ(run(r, 2.0, 300), 0);   // a level loading
    EXPECT_EQ(run(r, 0.0, 300), 0);   // the first frame has no previous one
    EXPECT_EQ(r.scale(), 1.0f);
}

}  // namespace
