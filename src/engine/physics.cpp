// Physics module (placeholder until the module lands).
#include "engine/physics.h"

namespace engine {
void Physics::step(float) {}
}  // namespace engine
