// RedLightOnScript: the level's red-lamp controller, on the trigger zone the player's train
// enters before a signal or crossing. Entering sets the lamp blinking and shows the other
// train (NPC1Train). Every frame the lamp follows the blink phase `isTrue`: dark while it is
// false; while it is true and the hold flag `LightOn` is clear, the lamp is lit and one more
// On_Light routine starts (0.5 s lit, then 0.5 s dark). One routine starts on every frame of a
// lit half, so several overlap; they all set the phase alike, which gives the steady blink.
// Track-side zones set `LightOn` through the static Instance to hold the lamp dark while the
// line clears; the routines already running finish, so the lamp goes dark within one cycle.
#pragma once

#include <memory>

#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class RedLightOnScript : public engine::Behaviour {
  public:
    // The controller of the loaded level; a later-created one replaces it.
    inline static engine::Ref<RedLightOnScript> Instance;

    std::shared_ptr<engine::Material> RedLight;  // the red lamps' shared material
    bool isTrue = false;                         // blink phase: true in the lit half
    engine::Ref<engine::SceneObject> NPC1Train;  // the other train, shown on entry
    bool LightOn = false;                        // hold: no lighting, no new blink phases

    void onCreate() override { Instance = this; }
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Hides NPC1Train again; bound by the scene.
    void OFFTrain();

  private:
    engine::Routine On_Light();
};

}  // namespace game
