// The wheel turner; see models_wheels.h.
#include "content/models_wheels.h"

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
    for (const Wheel& w : wheels)
        if (w.object) w.object->transform().setLocalEuler({glm::degrees(rolled_ / w.radius), 0, 0});
}

}  // namespace content
