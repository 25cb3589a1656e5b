// A navigation agent: walks its object across the ground (the xz plane, keeping its height) to
// a destination and stops there, turning to face the way it walks. Scenes give passengers one
// and the boarding sequence sends them to the train with setDestination().
//
// The walkable ground here is open (station platforms), so the path is the straight line to
// the destination. Each frame, on game time: speed rises by `acceleration` towards `speed`,
// and is capped so that braking at the same rate ends exactly `stoppingDistance` short of the
// destination; the object moves along the line (never past that point) and turns about the
// world y axis towards its heading at no more than `angularSpeed`. Within `stoppingDistance`
// the agent stops and reports hasArrived(); a new destination starts it again.
#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"

namespace engine {

struct NavAgentDef {
    float speed = 3.5f;             // top speed, units per second
    float acceleration = 8.0f;      // units per second squared, speeding up and braking
    float angularSpeed = 120.0f;    // degrees per second
    float stoppingDistance = 0.0f;  // stops this far from the destination
};

class NavAgent final : public Behaviour {
  public:
    NavAgent() = default;
    explicit NavAgent(const NavAgentDef& def)
        : speed(def.speed),
          acceleration(def.acceleration),
          angularSpeed(def.angularSpeed),
          stoppingDistance(def.stoppingDistance) {}

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;

    // Walks to `point` (its height is ignored). Returns false, and keeps its current course,
    // for a point that is not finite.
    bool setDestination(glm::vec3 point);
    // Stops where it is and forgets the destination.
    void resetPath();

    bool hasDestination() const { return hasDestination_; }
    glm::vec3 destination() const { return destination_; }
    // Ground distance left to the destination; 0 without one.
    float remainingDistance() const;
    // Whether it has stopped within stoppingDistance of its last destination.
    bool hasArrived() const { return arrived_; }
    // World velocity of the last frame's walk (horizontal).
    glm::vec3 velocity() const { return velocity_; }

    void onFrame() override;
    void onDisable() override;

  private:
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    bool hasDestination_ = false;
    bool arrived_ = false;
};

}  // namespace engine
