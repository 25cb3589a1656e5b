// The start-up scene's consent gate. On its first frame it shows the consent panel when the
// player has never answered ("PrivacyPolicySet" absent) and waits for one of the panel's two
// buttons; otherwise it hides the panel and runs the start-up sequence at once. Accept and
// Decline both record that the question was answered ("PrivacyPolicySet" = 1) and the answer
// itself ("PrivacyConsent": 1 or 0), and run the sequence; neither hides the panel (the loading
// screen covers it). The sequence waits 0.5 s of game time, then asks the scene loader for
// "MainScean". Each press starts a sequence of its own.
#pragma once

#include "engine/runtime.h"

namespace game {

class GameInitializer : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> PrivacyPanel;

    void onFirstFrame() override;
    void Accept();
    void Decline();

  private:
    engine::Routine StartGame();
};

}  // namespace game
