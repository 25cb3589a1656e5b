// The rating table and the fixed-step motion model (see train_ratings.h for the forces).
// Ratings: top speeds match the level's speed bar (80 to 170 km/h); acceleration runs from
// 0.6 to 1.2 m/s^2 and the full service brake from 1.2 to 1.8 m/s^2, so the quicker trains are
// also the ones that stop shorter; the emergency brake is 2.5 m/s^2 on every train. Even
// trains drive as spline locomotives, odd ones as physics trains.
#include "services/rail/train_ratings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rail {
namespace {

constexpr std::array<TrainRatings, kTrainCount> kRatings{{
    {80.0f, 0.60f, 1.20f, 2.5f, 0.04f, LocomotiveKind::Spline},
    {90.0f, 0.70f, 1.32f, 2.5f, 0.04f, LocomotiveKind::Physics},
    {100.0f, 0.80f, 1.44f, 2.5f, 0.04f, LocomotiveKind::Spline},
    {120.0f, 0.90f, 1.56f, 2.5f, 0.04f, LocomotiveKind::Physics},
    {150.0f, 1.05f, 1.68f, 2.5f, 0.04f, LocomotiveKind::Spline},
    {170.0f, 1.20f, 1.80f, 2.5f, 0.04f, LocomotiveKind::Physics},
}};

float unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

const std::array<TrainRatings, kTrainCount>& allTrainRatings() {
    return kRatings;
}

const TrainRatings& trainRatings(int index) {
    return index >= 0 && index < kTrainCount ? kRatings[static_cast<std::size_t>(index)]
                                             : kRatings[0];
}

float brakeDeceleration(const TrainRatings& ratings, float brake, bool emergency) {
    return emergency ? ratings.emergencyBrake : unit(brake) * ratings.serviceBrake;
}

MotionStep stepMotion(const TrainRatings& ratings, const TrainControls& controls, float speed,
                      float slopeSine, float dt) {
    const float brake = unit(controls.brake);
    const bool traction = controls.enginesOn && !controls.emergencyBrakes && brake == 0.0f;
    const float pull =
        (traction ? unit(controls.throttle) * ratings.acceleration : 0.0f) - kGravity * slopeSine;
    const float resist =
        ratings.rollingResistance + brakeDeceleration(ratings, brake, controls.emergencyBrakes);

    // A standing train only moves off when the pull beats what holds it.
    float direction = speed > 0.0f ? 1.0f : speed < 0.0f ? -1.0f : 0.0f;
    if (direction == 0.0f) {
        if (std::abs(pull) <= resist) return {0.0f, 0.0f};
        direction = pull > 0.0f ? 1.0f : -1.0f;
    }
    const float accel = pull - direction * resist;
    float next = speed + accel * dt;
    if (next * direction < 0.0f) {
        // It stops inside this step: at the point where its speed reaches zero.
        return {0.0f, -speed * speed / (2.0f * accel)};
    }
    const float top = ratings.topSpeed();
    next = std::clamp(next, -top, top);
    return {next, 0.5f * (speed + next) * dt};
}

float brakingDistance(const TrainRatings& ratings, float speed, float brake, bool emergency,
                      float slopeSine) {
    const float decel = ratings.rollingResistance + brakeDeceleration(ratings, brake, emergency) +
                        kGravity * slopeSine;
    if (speed == 0.0f) return 0.0f;
    if (decel <= 0.0f) return std::numeric_limits<float>::infinity();
    return speed * speed / (2.0f * decel);
}

}  // namespace rail
