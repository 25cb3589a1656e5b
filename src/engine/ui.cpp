// UI module (placeholder until the module lands).
#include "engine/ui.h"

namespace engine {
void Ui::processInput() {}
}  // namespace engine
