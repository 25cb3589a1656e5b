// Tween module (placeholder until the module lands).
#include "engine/tweens.h"

namespace engine {
void Tweens::update(float, float) {}
}  // namespace engine
