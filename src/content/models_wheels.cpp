// The wheel turner; see models_wheels.h.
#include "content/models_wheels.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace content {

void WheelTurner::onFrame() {
    constexpr float kJump = 5.0f;  // metres in one frame: a placement, not a roll
    const engine::Transform& t = transform();
    const glm::vec3 now = t.position();
    if (placed_) {
        const glm::vec3 moved = now - last_;
        if (glm::length(moved) < kJump) rolled_ += glm::dot(moved, t.forward());
    }
    placed_ = true;
    last_ = now;
    // A standing train leaves its wheels as they are; a rolling one turns each about its axle
    // (one half-angle sine and cosine, not a whole Euler conversion).
    if (rolled_ == turned_) return;
    turned_ = rolled_;
    // Wheelsets of one car mostly share a radius: one turn serves every wheel in a run of them.
    float radius = 0.0f;
    glm::quat turn{1, 0, 0, 0};
    for (const Wheel& w : wheels) {
        if (!w.object) continue;
        if (w.radius != radius) {
            radius = w.radius;
            turn = glm::angleAxis(rolled_ / radius, glm::vec3(1, 0, 0));
        }
        w.object->transform().setLocalRotation(turn);
    }
}

}  // namespace content
