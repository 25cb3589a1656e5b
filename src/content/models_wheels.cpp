// The wheel turner; see models_wheels.h.
#include "content/models_wheels.h"

#include <cmath>

#include "engine/transform.h"

namespace content {

void WheelTurner::onFrame() {
    constexpr float kJump = 5.0f;  // metres in one frame: a placement, not a roll
    const engine::Transform& t = transform();
    const glm::vec3 now = t.position();
    if (placed_) {
        const float along = glm::dot(now - last_, t.forward());
        if (std::abs(along) < kJump) rolled_ += along;
    }
    placed_ = true;
    last_ = now;
    for (const Wheel& w : wheels)
        if (w.object) w.object->transform().setLocalEuler({glm::degrees(rolled_ / w.radius), 0, 0});
}

}  // namespace content
