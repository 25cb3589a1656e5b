// PauseNext: the pause panel's Next. While a run is under way the stored "LevelNo" is still the
// level being played, so Next first stores the following level and then goes there the way the
// win panel's Next does (INGameUIManager::nextLevel). It sits on the pause panel's frame and,
// every frame the panel shows, shows its button exactly when there is a following level in the
// mode and the player has unlocked it: after the mode's last level, or before the next level is
// won, there is nothing to skip to.
#pragma once

#include "engine/runtime.h"
#include "level/INGameUIManager.h"

namespace game {

class PauseNext : public engine::Behaviour {
public:
    engine::Ref<INGameUIManager> Hud;
    engine::Ref<engine::SceneObject> NextButton;

    void onFrame() override;
    // Bound to NextButton.
    void NextLevel();

private:
    // The level after the stored one when it exists and is unlocked in the stored mode.
    bool nextOpen() const;
};

}  // namespace game
