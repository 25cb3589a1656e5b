// The agent's walk, one frame at a time on game time (see nav_agent.h for the rules).
#include "engine/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/runtime.h"

namespace engine {
namespace {

// Close enough to count as there: well below what a frame's walk can cover.
constexpr float kArrival = 1e-4f;

// Dropping the height keeps distance and heading in the xz plane, so a destination above or below
// adds nothing.
glm::vec3 ground(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

bool NavAgent::setDestination(glm::vec3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        runtime().log().writef("NavAgent on \"{}\": destination is not a finite point; ignored",
                               object().name);
        return false;
    }
    destination_ = point;
    hasDestination_ = true;
    // Clearing this lets onFrame() walk again after an arrival; currentSpeed_ is left alone, so a
    // redirect mid-walk keeps its pace.
    arrived_ = false;
    return true;
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    return glm::length(ground(destination_ - transform().position()));
}

// The destination survives, so an unfinished walk resumes from a standstill once onFrame() runs
// again.
void NavAgent::onDisable() {
    currentSpeed_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
}

void NavAgent::onFrame() {
    // Zeroed first so that each early return below reports no movement.
    velocity_ = glm::vec3(0.0f);
    if (!hasDestination_ || arrived_) return;
    Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec3 toGoal = ground(destination_ - position);
    const float distance = glm::length(toGoal);
    const float left = distance - std::max(stoppingDistance, 0.0f);
    // Past this check distance exceeds kArrival, so the heading below never divides by zero.
    if (left <= kArrival) {
        arrived_ = true;
        currentSpeed_ = 0.0f;
        return;
    }
    const float dt = runtime().clock().delta();
    if (dt <= 0.0f) return;

    const glm::vec3 heading = toGoal / distance;
    const float top = std::max(speed, 0.0f);
    if (acceleration > 0.0f) {
        // The highest speed that can still brake to zero in the distance left: acceleration 8 with
        // 1 unit left gives sqrt(16), 4 units per second.
        const float braking = std::sqrt(2.0f * acceleration * left);
        currentSpeed_ = std::min({currentSpeed_ + acceleration * dt, top, braking});
    } else {
        currentSpeed_ = top;
    }
    // Capping at what is left keeps a long frame from overshooting the stopping point.
    const float walked = std::min(currentSpeed_ * dt, left);
    t.setPosition(position + heading * walked);
    velocity_ = heading * (walked / dt);
    if (left - walked <= kArrival) {
        arrived_ = true;
        currentSpeed_ = 0.0f;
    }

    // Turn about the world up axis only, so a walker stays upright whatever it faced before.
    const glm::vec3 forward = t.forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(heading.x, heading.z);
    // Wraps the difference to at most half a turn either way: from 170 to -170 degrees gives +20,
    // not -340.
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
    turn = std::clamp(turn, -most, most);
    t.setRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
}

}  // namespace engine
