// NPCcarsDetection: a zone on the road beyond the crossing. When a road vehicle ("MaxCar") has
// crossed, both barriers come down ("MoveDown"), the red lamp is held dark and the signal
// clears with the same sequence as NPCTrainDetection: yellow for 0.4 s after 0.2 s, then green
// for 5 s. Every vehicle runs its own sequence; lamps show the latest switch, so vehicles close
// together give one yellow flash and one green that ends 6 s after the first.
#pragma once

#include <memory>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class NPCcarsDetection : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> _anim1, _anim2;   // the two barriers
    std::shared_ptr<engine::Material> YellowLight;  // shared lamp materials
    std::shared_ptr<engine::Material> GreenLight;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine ONLight();
};

}  // namespace game
