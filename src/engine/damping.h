// Damping curves shared by the UI (elastic scrolling), the camera rig and the cameras. Both are
// frame-rate independent: many short steps land where one long step of the same total time does, so
// a camera settles the same on a slow phone and a fast desktop.
#pragma once

#include <glm/glm.hpp>
#include <limits>

namespace engine {

// Moves `current` towards `target` as a critically damped spring: it arrives in roughly
// `smoothTime` seconds without overshooting. `velocity` is the spring's state, carried by the
// caller from one step to the next; `maxSpeed` (units per second) caps how fast it may move. A
// step of 0 s changes nothing; a smoothing time of 0 or less arrives at once.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// The fraction of the remaining gap an exponential follow closes in `dt` seconds when it
// covers 63 % of any gap in `seconds` (its time constant). 1 when `seconds` is 0 or less.
float dampFactor(float seconds, float dt);

// `current` moved towards `target` by dampFactor(seconds, dt) of the gap.
glm::vec3 damp(glm::vec3 current, glm::vec3 target, float seconds, float dt);

}  // namespace engine
