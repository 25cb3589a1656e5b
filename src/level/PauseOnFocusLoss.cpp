// Pausing on focus loss; see PauseOnFocusLoss.h.
#include "level/PauseOnFocusLoss.h"

#include "level/INGameUIManager.h"
#include "level/TrainDriver.h"

namespace game {

void PauseOnFocusLoss::onFrame() {
    const bool focused = runtime().focused();
    const bool lost = wasFocused_ && !focused;
    // Updated before the early returns, so a loss that occurs while the level is paused is used up
    // and cannot pause it again after resuming.
    wasFocused_ = focused;
    if (!lost || !Hud || Hud->paused()) return;
    if (Driver && Driver->outcomeShown()) return;
    runtime().log().write("Focus lost: level paused");
    Hud->ShowPausePanel();
}

}  // namespace game
