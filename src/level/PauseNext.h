// PauseNext: the pause panel's Next. While a run is under way the stored "LevelNo" is still the
// level being played, so Next first stores the following level and then goes there the way the
// win panel's Next does (INGameUIManager::nextLevel). It sits on the pause panel's frame and,
// every frame the panel shows, shows its button exactly when there is a following level in the
// mode and the player has unlocked it: after the mode's last level, or before the next level is
// won, there is nothing to skip to. The Retry button beside it shares its row while Next shows
// and takes the whole row (its `retryAlone` place) while it does not. Once the run's outcome is
// decided (the panel can still open when the player looks away) Next offers what the outcome
// panel offers: after the win step "LevelNo" already names the following level, so Next goes
// there storing nothing; after a crash it is hidden and does nothing.
#pragma once

#include <glm/glm.hpp>

#include "engine/runtime.h"
#include "engine/ui.h"
#include "level/INGameUIManager.h"

namespace game {

class PauseNext : public engine::Behaviour {
  public:
    engine::Ref<INGameUIManager> Hud;
    engine::Ref<engine::SceneObject> NextButton;
    // Retry's place in the row as x and width, beside Next and alone.
    engine::Ref<engine::UiRect> RetryButton;
    glm::vec2 retryBeside{0.0f}, retryAlone{0.0f};

    void onFrame() override;
    // Bound to NextButton.
    void NextLevel();

  private:
    // The level after the stored one when it exists and is unlocked in the stored mode.
    bool nextOpen() const;
};

}  // namespace game
