// PauseOnFocusLoss: a running level pauses when the player looks away (the window loses the
// focus, the browser tab is hidden), as if the pause button had been pressed, but without the
// advertisement that the button asks for: the player did not ask to stop. Every frame it reads
// the runtime's focus; on the change to unfocused it shows the pause panel through the HUD,
// unless the level is already paused or its run is over (a win or loss panel is shown). The
// player resumes with the panel's own button when back.
#pragma once

#include "engine/runtime.h"

namespace game {

class INGameUIManager;
class TrainDriver;

class PauseOnFocusLoss : public engine::Behaviour {
  public:
    engine::Ref<INGameUIManager> Hud;
    engine::Ref<TrainDriver> Driver;  // optional: tells whether the run is over

    void onFrame() override;

  private:
    bool wasFocused_ = true;
};

}  // namespace game
