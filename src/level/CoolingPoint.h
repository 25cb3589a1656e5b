// CoolingPoint: a cooling station on the line of a level whose engine runs hot. When the
// player's train engine ("TrainEngine") enters its trigger it brings the heat gauge down through
// the HUD's HeatFull() and puts out its beacon (the child "Beacon"), so a player sees which ones
// were used; every later entry cools again. It finds the level's one INGameUIManager at that
// moment, so it needs no reference set by the scene.
#pragma once

#include "engine/collider.h"
#include "engine/runtime.h"

namespace game {

class CoolingPoint : public engine::Behaviour {
  public:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
