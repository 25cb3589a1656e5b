// Rays: the ray caster MyCamera owns for its obstacle check. castray casts a ray of unlimited
// length against every collider rays hit by default (triggers included, as the physics
// module's ray cast does by default) and remembers the object hit last in `hitted`; a miss
// returns none and leaves `hitted` as it was.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics.h"
#include "engine/runtime.h"

namespace game {

class Rays {
  public:
    engine::Ref<engine::SceneObject> hitted;  // the last object hit
    float refreshrate = 1.0f;                 // seconds between obstacle checks

    // The object hit by the ray from `position` along `direction` in `physics`, or null.
    engine::SceneObject* castray(const engine::Physics& physics, glm::vec3 position,
                                 glm::vec3 direction);
};

}  // namespace game
