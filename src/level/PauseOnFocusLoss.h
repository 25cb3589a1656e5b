// PauseOnFocusLoss: a running level pauses when the player looks away (the window loses the
// focus, the browser tab is hidden), as if the pause button had been pressed, but without the
// advertisement that the button asks for: the player did not ask to stop. Every frame it reads
// the runtime's focus; on the change to unfocused it shows the pause panel through the HUD,
// unless the level is already paused or its run is over (a win or loss panel is shown). When
// it pauses the level it also holds the lost focus's pause request until the player is back,
// so the level stands still while the player looks away even if the panel is closed; once back
// the player resumes with the panel's own button.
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
    void onDestroy() override;

  private:
    void holdFocus(bool hold);
    bool wasFocused_ = true;
    bool holding_ = false;
};

}  // namespace game
