// The start-of-run obstacle hide; see DisableGame.h.
#include "level/DisableGame.h"

namespace game {

void DisableGame::onFirstFrame() {
    if (LastHurdel) LastHurdel->setActive(false);
}

}  // namespace game
