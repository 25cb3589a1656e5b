// NPCTrainDetection: a zone on the other train's track. When that train ("Hurdel") passes, the
// red lamp is held dark, the signal arm `_anim` rises ("MoveUp") and the signal clears: the
// ONLights routine flashes yellow once for 0.4 s after 0.2 s, then shows green for 5 s (6 s in
// all). Every entry runs its own sequence beside any still running; lamps show the latest
// switch.
#pragma once

#include <memory>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class NPCTrainDetection : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> _anim;            // barrier or signal arm
    std::shared_ptr<engine::Material> YellowLight;  // shared lamp materials
    std::shared_ptr<engine::Material> GreenLight;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine ONLights();
};

}  // namespace game
