// JunctionLever: the lever of one branch at the junctions. Each time it is enabled (its turn
// set is shown by TrainSwitchOnOFF) it sets the next junction ahead of the player's train to
// its branch, so the train takes the turn the player chose. Junctions behind the train are left
// alone: the wagons follow the engine's path whatever a junction is set to later.
#pragma once

#include "engine/runtime.h"
#include "services/rail/track.h"

namespace game {

class JunctionLever : public engine::Behaviour {
  public:
    rail::Branch branch = rail::Branch::Left;

    void onEnable() override;
};

}  // namespace game
