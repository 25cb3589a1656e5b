// AnimateImage: the menu's intro animation and its reset. On creation it hides the garage's
// 3D parts (train models, rating labels) and the settings option markers but the second. On its
// first frame it starts the intro sequence "AnimateButtons", which brings the menu's groups of
// buttons and images in one after the other and leaves some of them looping for good (gentle
// pulse, wobble). BacktoZero (the garage's home button) pops the groups in again, hides the 3D
// parts and sends the garage view back to the first train. Every tween is linear and runs on
// game time.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class AnimateImage : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::UiRect>> ScaleButtons;
    std::vector<engine::Ref<engine::UiRect>> MoveButtons;
    std::vector<engine::Ref<engine::UiRect>> ZeroToOrignalButtons;
    std::vector<engine::Ref<engine::UiRect>> UnlockAllImages;
    std::vector<engine::Ref<engine::UiRect>> UnlockTrainImages;
    std::vector<engine::Ref<engine::UiRect>> RotatesImages;
    std::vector<engine::Ref<engine::SceneObject>> Players;
    std::vector<engine::Ref<engine::SceneObject>> SpeedText3d;
    std::vector<engine::Ref<engine::SceneObject>> Graphics;

    void onCreate() override;
    void onFirstFrame() override { startRoutine(AnimateButtons()); }

    void BacktoZero();
    void off3dText();

  private:
    engine::Routine AnimateButtons();
    // Two tweens on one entry, started together: scale 1 -> 0, then 0 -> 1.
    void pop(engine::UiRect& entry, float outSeconds, float inSeconds);
};

}  // namespace game
