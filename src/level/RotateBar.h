// RotateBar: the zone where the player's train reaches a crossing. The crossing then opens for
// road traffic: blinking resumes (the hold flag is cleared), both barriers rise ("MoveUp") and,
// 2 s later, the MoveNPCCars routine sends the waiting vehicles across, left side first, one
// every 0.5 s: each left vehicle to RightTargetPosition, then each right vehicle to
// LeftTargetPosition, every move 55 s long with the tween engine's default easing. Another
// entry runs another routine beside the first, which restarts the moves from wherever the
// vehicles are.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/runtime.h"

namespace game {

class RotateBar : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> _anim1, _anim2;             // the two barriers
    std::vector<engine::Ref<engine::SceneObject>> LeftCars;   // waiting left, driving order
    std::vector<engine::Ref<engine::SceneObject>> RightCars;  // waiting right, driving order
    engine::Ref<engine::SceneObject> LeftTargetPosition;      // where right vehicles drive to
    engine::Ref<engine::SceneObject> RightTargetPosition;     // where left vehicles drive to

    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine MoveNPCCars();
};

}  // namespace game
