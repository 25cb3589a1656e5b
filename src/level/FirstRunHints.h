// FirstRunHints: on the first level a player ever drives, a hint pointing at the "+" button
// ("Hold to go") until the throttle first opens, and then one pointing at BRAKE ("Hold to
// stop") until the brake is first applied. Whether a level has been driven is kept under a key
// of its own, "FirstRunHints" (1 once the first level has started), so no later level shows
// them; the in-game tutorial's own key and cards are left alone.
#pragma once

#include "engine/runtime.h"

namespace game {

class TrainDriver;

class FirstRunHints : public engine::Behaviour {
  public:
    engine::Ref<TrainDriver> Driver;
    engine::Ref<engine::SceneObject> ThrottleHint, BrakeHint;

    bool active() const { return active_; }

    void onCreate() override;
    void onFrame() override;

  private:
    bool active_ = false;  // this is the first level driven
    bool throttled_ = false, braked_ = false;
};

}  // namespace game
