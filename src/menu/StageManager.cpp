// The direct load; an unknown position is logged by the engine and loads nothing.
#include "menu/StageManager.h"

namespace game {

void StageManager::LevelSet(int no) {
    runtime().scenes().load(no);
}

}  // namespace game
