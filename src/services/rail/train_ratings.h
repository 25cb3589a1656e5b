// The six trains' ratings and the motion they give along the rails. Every locomotive runs the
// same longitudinal model, one fixed step at a time (stepMotion):
//   traction   throttle x the train's acceleration, only with the engines on, the brake off and
//              the emergency brakes off, and never past the top speed;
//   gravity    g x the sine of the slope, pulling downhill (a train on a climb with its engines
//              off rolls back);
//   resistance rolling resistance plus the brakes (brake x the service rating, or the emergency
//              rating), always against the motion; like friction they hold a standing train
//              rather than push it the other way.
// Positions use the trapezoid of the step's speeds, and a train that stops inside a step stops
// at the exact point, so a stop lands where brakingDistance() said it would.
// Units: metres, seconds, m/s and m/s^2; only the *Kmh names are km/h (km/h = m/s x 3.6).
#pragma once

#include <array>

namespace rail {

inline constexpr float kGravity = 9.81f;
inline constexpr float kKmhPerMs = 3.6f;

// Which of the two locomotive components a shipped train drives with.
enum class LocomotiveKind { Spline, Physics };

struct TrainRatings {
    float topSpeedKmh = 100.0f;
    float acceleration = 0.8f;        // m/s^2 at full throttle
    float serviceBrake = 1.5f;        // m/s^2 at full brake
    float emergencyBrake = 2.5f;      // m/s^2
    float rollingResistance = 0.04f;  // m/s^2
    LocomotiveKind kind = LocomotiveKind::Spline;

    float topSpeed() const { return topSpeedKmh / kKmhPerMs; }
};

// The garage's six trains, 0 to 5: faster trains also pull and brake harder.
inline constexpr int kTrainCount = 6;
const std::array<TrainRatings, kTrainCount>& allTrainRatings();
// The ratings of train `index`; an index outside 0..5 gets train 0's, the plainest train.
const TrainRatings& trainRatings(int index);

// What the driver (a player, the autopilot or the outcome code) sets.
struct TrainControls {
    float throttle = 0.0f;         // 0..1
    float brake = 0.0f;            // 0..1 of the service brake
    bool emergencyBrakes = false;  // full emergency braking for as long as it is set
    bool enginesOn = true;         // no traction while off
};

struct MotionStep {
    float speed = 0.0f;     // m/s at the end of the step, positive forward
    float distance = 0.0f;  // metres covered in the step, signed
};

// One step of `dt` seconds from `speed` on a slope whose sine is `slopeSine` (positive
// climbs). Controls outside their range are clamped; a NaN control counts as 0.
MotionStep stepMotion(const TrainRatings& ratings, const TrainControls& controls, float speed,
                      float slopeSine, float dt);

// The deceleration of the brakes alone, m/s^2.
float brakeDeceleration(const TrainRatings& ratings, float brake, bool emergency);
// Metres a train at `speed` (m/s, either direction) needs to stop with the brake held at
// `brake` (or the emergency brakes), rolling resistance included, on a slope whose sine is
// `slopeSine` in the direction of travel. Infinite when those brakes cannot stop it there.
float brakingDistance(const TrainRatings& ratings, float speed, float brake, bool emergency = false,
                      float slopeSine = 0.0f);

}  // namespace rail
