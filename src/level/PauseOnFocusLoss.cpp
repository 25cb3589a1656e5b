// Pausing on focus loss; see PauseOnFocusLoss.h.
#include "level/PauseOnFocusLoss.h"

#include "level/INGameUIManager.h"
#include "level/TrainDriver.h"
#include "shell/Pauses.h"

namespace game {

void PauseOnFocusLoss::onFrame() {
    const bool focused = runtime().focused();
    // True only on the frame focus goes; wasFocused_ starts true, so a level that begins unfocused
    // counts as a loss.
    const bool lost = wasFocused_ && !focused;
    wasFocused_ = focused;
    // Must come before the returns below: on the frame focus comes back, lost is false and the
    // hold would otherwise stay.
    if (focused && holding_) holdFocus(false);
    if (!lost || !Hud || Hud->paused()) return;
    if (Driver && Driver->outcomeShown()) return;
    runtime().log().write("Focus lost: level paused");
    Hud->ShowPausePanel();
    holdFocus(true);
}

void PauseOnFocusLoss::onDestroy() {
    // No later frame could release the hold.
    if (holding_) holdFocus(false);
}

void PauseOnFocusLoss::holdFocus(bool hold) {
    holding_ = hold;
    Pauses* pauses = runtime().findService<Pauses>();
    if (!pauses) return;
    if (hold)
        pauses->hold(PauseReason::FocusLost);
    else
        pauses->release(PauseReason::FocusLost);
}

}  // namespace game
