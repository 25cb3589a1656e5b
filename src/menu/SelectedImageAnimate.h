// SelectedImageAnimate: blinks the highlight image of the train in the garage's view (one image
// per catalog train). Each phase lasts `time` seconds of game time, on for about time - 0.05 s,
// then off as long; only the current train's image is driven, so one left behind keeps its
// last state. Off_ and On_ force the phase; AnimateScaleButton pops its buttons in.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class SelectedImageAnimate : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::UiRect>> ZeroToOrignalButtons;
    std::vector<engine::Ref<engine::SceneObject>> images;  // one highlight per train
    bool Istrue = true;                                    // the current phase: on or off
    float time = 0.5f;                                     // length of a phase, seconds

    void onCreate() override;
    void onFrame() override { SelectImage(); }

    void SelectImage();
    void Off_() { Istrue = false; }
    void On_() { Istrue = true; }
    void AnimateScaleButton();

  private:
    float blinktime = 0.0f;  // seconds left in the current phase
};

}  // namespace game
