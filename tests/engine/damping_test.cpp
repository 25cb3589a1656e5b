// The critically damped spring: it arrives without overshooting, carries its velocity from step
// to step, holds on a zero step and arrives at once with no smoothing time.
#include "engine/damping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Runs the spring at 60 steps a second and checks both its value and its velocity. The velocity is
// passed by reference and updated by the call, so a caller keeps one variable for each spring from
// step to step.
constexpr float kFrame = 1.0f / 60.0f;

TEST(SmoothDamp, ArrivesWithoutOvershootAndCarriesItsVelocity) {
    struct Case {
        float from, to, smoothTime;
    };
    const Case cases[] = {{60, 6, 0.12f}, {6, 30, 0.12f}, {10, 10.5f, 0.4f}, {-5, -50, 0.3f}};
    for (const Case& c : cases) {
        float value = c.from, velocity = 0;
        float closest = std::abs(c.to - c.from);
        // 120 steps are 2 s, five times the longest smoothing time used here.
        for (int i = 0; i < 120; ++i) {
            value = engine::smoothDamp(value, c.to, velocity, c.smoothTime, kFrame);
            const bool passed = c.to > c.from ? value > c.to : value < c.to;
            ASSERT_FALSE(passed) << c.from << " -> " << c.to << " overshot at step " << i;
            closest = std::min(closest, std::abs(c.to - value));
        }
        EXPECT_LT(closest, 0.01f) << c.from << " -> " << c.to;
    }
    float velocity = 0;
    const float first = engine::smoothDamp(0, 10, velocity, 0.5f, kFrame);
    EXPECT_GT(velocity, 0.0f);
    // A second spring from the same place, but at rest: only the velocity differs, so the gap
    // between the two results is the momentum.
    float still = 0;
    const float second = engine::smoothDamp(first, 10, velocity, 0.5f, kFrame);
    const float fresh = engine::smoothDamp(first, 10, still, 0.5f, kFrame);
    EXPECT_GT(second - first, fresh - first) << "a moving spring keeps its momentum";
}

TEST(SmoothDamp, ZeroStepHoldsAndZeroTimeArrives) {
    float velocity = 3;
    EXPECT_EQ(engine::smoothDamp(4, 9, velocity, 0.2f, 0.0f), 4.0f);
    EXPECT_EQ(engine::smoothDamp(4, 9, velocity, 0.0f, kFrame), 9.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 0;
    // The last argument caps the speed, so the step covers at most 10 x 0.1 = 1 unit of the 100.
    const float capped = engine::smoothDamp(0, 100, velocity, 0.1f, 0.1f, 10.0f);
    EXPECT_LE(capped, 1.0f + 1e-4f) << "10 units/s for 0.1 s";
}

}  // namespace
