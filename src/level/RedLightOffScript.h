// RedLightOffScript: a zone after which the red lamp stays dark. Once the player's train has
// entered it, the lamp is switched off on every frame for the rest of the level (nothing sets
// `isTrue` back).
#pragma once

#include <memory>

#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class RedLightOffScript : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> RedLight;  // the red lamps' shared material
    bool isTrue = true;                          // false once the player's train has entered

    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
