// The ratings table and the fixed-step motion model on its own, without a scene: how the six
// trains differ, how brakes, gravity and resistance act, and that stops land where the
// braking distance says.
#include "services/rail/train_ratings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using rail::MotionStep;
using rail::TrainControls;
using rail::TrainRatings;

// Drives rail::stepMotion() and rail::brakingDistance() with the ratings of the six trains and
// checks each against the other or against hand-worked physics. runToStop() links the two: it
// feeds every step's speed into the next until the train stands, so the summed metres can be
// compared with the closed formula. The remaining motion tests take single steps from a chosen
// speed and compare the speed or distance that comes out. No state is shared, so the tests can run
// in any order.
constexpr float kStep = 0.02f;

// Steps until the train stands; returns the metres covered.
float runToStop(const TrainRatings& ratings, const TrainControls& controls, float speed,
                float slope = 0) {
    // Signed: a train rolling backwards adds up negative metres, so callers comparing with a
    // braking distance take the absolute value.
    float distance = 0.0f;
    // The exact comparison with zero works because a braked step lands on 0 instead of crossing
    // it. The cap of 100000 steps, or 2000 s of motion, ends the loop for a train that never
    // stops.
    for (int i = 0; i < 100000 && speed != 0.0f; ++i) {
        const MotionStep step = rail::stepMotion(ratings, controls, speed, slope, kStep);
        distance += step.distance;
        speed = step.speed;
    }
    return distance;
}

TEST(TrainRatings, SpeedBarTopSpeedsAndRisingRatings) {
    // One entry per train, in table order; the loop runs to kTrainCount, so both must grow
    // together.
    const float tops[] = {80, 90, 100, 120, 150, 170};
    for (int i = 0; i < rail::kTrainCount; ++i) {
        const TrainRatings& ratings = rail::trainRatings(i);
        EXPECT_EQ(ratings.topSpeedKmh, tops[i]) << i;
        EXPECT_NEAR(ratings.topSpeed() * 3.6f, tops[i], 1e-3f);
        EXPECT_GE(ratings.serviceBrake, 1.2f);
        EXPECT_LE(ratings.serviceBrake, 1.8f);
        EXPECT_GT(ratings.emergencyBrake, ratings.serviceBrake);
        // Train 0 has no predecessor: index -1 yields the first train's own ratings, and a strict
        // comparison with itself would fail.
        if (i > 0) {
            EXPECT_GT(ratings.acceleration, rail::trainRatings(i - 1).acceleration) << i;
            EXPECT_GT(ratings.serviceBrake, rail::trainRatings(i - 1).serviceBrake) << i;
        }
    }
}

TEST(TrainRatings, ShippedTrainsUseBothKindsOfLocomotive) {
    for (int i = 0; i < rail::kTrainCount; ++i)
        EXPECT_EQ(rail::trainRatings(i).kind,
                  i % 2 == 0 ? rail::LocomotiveKind::Spline : rail::LocomotiveKind::Physics);
}

TEST(TrainRatings, AnUnknownTrainGetsTheFirstTrainsRatings) {
    // Addresses are compared, not values, so the fallback must be the very same table entry. -1
    // and 6 lie just outside the valid 0 to 5.
    EXPECT_EQ(&rail::trainRatings(-1), &rail::trainRatings(0));
    EXPECT_EQ(&rail::trainRatings(6), &rail::trainRatings(0));
}

TEST(Motion, FullThrottleAcceleratesAtTheRating) {
    const TrainRatings& ratings = rail::trainRatings(2);
    const MotionStep step = rail::stepMotion(ratings, {.throttle = 1.0f}, 10.0f, 0.0f, kStep);
    EXPECT_NEAR(step.speed, 10.0f + (ratings.acceleration - ratings.rollingResistance) * kStep,
                1e-5f);
    // Distance is the mean of the old and new speed times the step. That is exact under constant
    // acceleration, which is why summed steps can match the braking formula.
    EXPECT_NEAR(step.distance, 0.5f * (10.0f + step.speed) * kStep, 1e-6f);
}

TEST(Motion, StopsLandWhereTheBrakingDistanceSays) {
    struct Case {
        int train;
        float speed, brake, slope;
        bool emergency;
    };
    // Throttle stays at full in every case, so these also fail if braking leaves any traction.
    // Between them they cover partial and emergency braking, a climb, a descent and reverse
    // travel.
    const Case cases[] = {
        {0, 22.0f, 1.0f, 0.0f, false},  {5, 47.0f, 1.0f, 0.0f, false},
        {3, 30.0f, 0.4f, 0.0f, false},  {1, 25.0f, 0.0f, 0.0f, true},
        {4, 20.0f, 0.7f, 0.03f, false}, {2, 20.0f, 1.0f, -0.03f, false},
        {2, -12.0f, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        const TrainRatings& ratings = rail::trainRatings(c.train);
        const TrainControls controls{
            .throttle = 1.0f, .brake = c.brake, .emergencyBrakes = c.emergency};
        // brakingDistance() takes the slope as met in the direction of travel.
        const float slopeAhead = c.speed < 0 ? -c.slope : c.slope;
        // The formula gives positive metres even for the train moving at -12.
        const float expected =
            rail::brakingDistance(ratings, c.speed, c.brake, c.emergency, slopeAhead);
        // Exact but for float sums over thousands of steps.
        EXPECT_NEAR(std::abs(runToStop(ratings, controls, c.speed, c.slope)), expected,
                    std::max(0.01f, expected * 1e-4f))
            << "train " << c.train << " at " << c.speed;
    }
}

TEST(Motion, HarderBrakingStopsShorter) {
    const TrainRatings& ratings = rail::trainRatings(3);
    const float light = rail::brakingDistance(ratings, 30.0f, 0.3f);
    const float full = rail::brakingDistance(ratings, 30.0f, 1.0f);
    const float emergency = rail::brakingDistance(ratings, 30.0f, 0.0f, true);
    EXPECT_GT(light, full);
    EXPECT_GT(full, emergency);
    // Distance is v²/2a. At 30 m/s with 2.5 m/s² of emergency braking that is 900 / 5 = 180 m, and
    // rolling resistance shortens it a little.
    EXPECT_NEAR(emergency, 30.0f * 30.0f / (2.0f * (2.5f + ratings.rollingResistance)), 1e-3f);
    EXPECT_EQ(rail::brakingDistance(ratings, 0.0f, 0.0f), 0.0f);
    // Unbraked on a steep descent, gravity outpulls resistance, so there is no stopping point and
    // the result is infinite.
    EXPECT_TRUE(std::isinf(rail::brakingDistance(ratings, 10.0f, 0.0f, false, -0.5f)));
}

TEST(Motion, BrakesCutTractionAndHoldAStandingTrain) {
    const TrainRatings& ratings = rail::trainRatings(1);
    struct Case {
        const char* name;
        TrainControls controls;
    };
    const Case cases[] = {
        {"engines off", {.throttle = 1.0f, .enginesOn = false}},
        {"service brake", {.throttle = 1.0f, .brake = 0.2f}},
        {"emergency brakes", {.throttle = 1.0f, .emergencyBrakes = true}},
    };
    for (const Case& c : cases) {
        // Brakes only oppose motion: at rest they must give exactly zero, not a small backward
        // speed, even with the throttle fully open.
        const MotionStep standing = rail::stepMotion(ratings, c.controls, 0.0f, 0.0f, kStep);
        EXPECT_EQ(standing.speed, 0.0f) << c.name;
        EXPECT_EQ(standing.distance, 0.0f) << c.name;
        EXPECT_LT(rail::stepMotion(ratings, c.controls, 10.0f, 0.0f, kStep).speed, 10.0f) << c.name;
    }
}

TEST(Motion, GravityRollsAnUnbrakedTrainBackDownAClimb) {
    const TrainRatings& ratings = rail::trainRatings(0);
    const TrainControls off{.enginesOn = false};
    const MotionStep step = rail::stepMotion(ratings, off, 0.0f, 0.03f, kStep);
    EXPECT_LT(step.speed, 0.0f);
    // Resistance works against the roll, so it is subtracted from gravity's pull, and the outer
    // minus marks backward motion.
    EXPECT_NEAR(step.speed, -(rail::kGravity * 0.03f - ratings.rollingResistance) * kStep, 1e-5f);
    // Going forward up the climb it slows, stops at the top of its run, then rolls back.
    EXPECT_EQ(rail::stepMotion(ratings, off, 0.001f, 0.03f, kStep).speed, 0.0f);
    // A held brake keeps it where it is.
    EXPECT_EQ(
        rail::stepMotion(ratings, {.brake = 1.0f, .enginesOn = false}, 0.0f, 0.03f, kStep).speed,
        0.0f);
}

TEST(Motion, SpeedNeverPassesTheTopEitherWay) {
    const TrainRatings& ratings = rail::trainRatings(0);
    const float top = ratings.topSpeed();
    EXPECT_EQ(rail::stepMotion(ratings, {.throttle = 1.0f}, top, 0.0f, kStep).speed, top);
    EXPECT_EQ(rail::stepMotion(ratings, {.throttle = 1.0f}, top, -0.2f, kStep).speed, top);
    // Rolling backwards down a climb with the engines off, gravity keeps pulling, so the limit
    // must hold for negative speeds too.
    EXPECT_EQ(rail::stepMotion(ratings, {.enginesOn = false}, -top, 0.2f, kStep).speed, -top);
}

TEST(Motion, ControlsOutOfRangeAreClamped) {
    const TrainRatings& ratings = rail::trainRatings(2);
    const float full = rail::stepMotion(ratings, {.throttle = 1.0f}, 5.0f, 0.0f, kStep).speed;
    EXPECT_EQ(rail::stepMotion(ratings, {.throttle = 7.0f}, 5.0f, 0.0f, kStep).speed, full);
    const float coast = rail::stepMotion(ratings, {}, 5.0f, 0.0f, kStep).speed;
    // NaN counts as no throttle. It needs its own handling, since std::clamp would hand a NaN
    // straight back and spoil the speed.
    EXPECT_EQ(rail::stepMotion(ratings, {.throttle = std::nanf("")}, 5.0f, 0.0f, kStep).speed,
              coast);
    // A negative brake acts as zero, so it can't push the train.
    EXPECT_EQ(rail::stepMotion(ratings, {.brake = -3.0f}, 5.0f, 0.0f, kStep).speed, coast);
}

}  // namespace
