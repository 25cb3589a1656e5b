// The time scale's owner; see Pauses.h.
#include "shell/Pauses.h"

namespace game {

// Stores each change first, then recomputes the scale from all the flags together.
void Pauses::set(PauseReason reason, bool on) {
    held_[index(reason)] = on;
    apply();
}

void Pauses::setLevelRunning(bool running) {
    levelRunning_ = running;
    apply();
}

bool Pauses::paused() const {
    // With an ad held, ending the level stops the time at once.
    return levelPaused() || (!levelRunning_ && held(PauseReason::FullScreenAd));
}

void Pauses::apply() {
    rt_.clock().setScale(paused() ? 0.0f : 1.0f);
}

}  // namespace game
