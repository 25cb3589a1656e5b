// The obstacle ray; see Rays.h.
#include "level/Rays.h"

#include "engine/collider.h"

namespace game {

engine::SceneObject* Rays::castray(const engine::Physics& physics, glm::vec3 position,
                                   glm::vec3 direction) {
    const auto hit = physics.raycast(position, direction);
    if (!hit) return nullptr;
    hitted = hit->collider->object();
    // The returned pointer carries no ownership; `hitted` is the reference to test on later
    // frames.
    return hitted.get();
}

}  // namespace game
