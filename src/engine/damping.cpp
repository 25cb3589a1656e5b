// Damping curves; see damping.h. The spring is the usual closed-form critically damped step
// with its exponential replaced by a cubic fit, which stays within a fraction of a percent of
// it for the step lengths a game sees.
#include "engine/damping.h"

#include <algorithm>
#include <cmath>

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    if (dt <= 0.0f) return current;
    if (smoothTime <= 0.0f) {
        velocity = 0.0f;
        return target;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    // Never pass the real target: a spring that would overshoot stops on it instead.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float dampFactor(float seconds, float dt) {
    if (seconds <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    return 1.0f - std::exp(-dt / seconds);
}

glm::vec3 damp(glm::vec3 current, glm::vec3 target, float seconds, float dt) {
    return current + (target - current) * dampFactor(seconds, dt);
}

}  // namespace engine
