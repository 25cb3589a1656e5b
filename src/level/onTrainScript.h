// onTrainScript: a zone that shows an object (`Train`) when the player's train arrives.
#pragma once

#include "engine/collider.h"
#include "engine/runtime.h"

namespace game {

class onTrainScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> Train;  // shown on the player's arrival

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
