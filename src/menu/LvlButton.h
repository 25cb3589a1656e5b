// LvlButton: sits on an advertisement-unlock button of a level list entry and remembers which
// level that button stands for, so that the reward paid when the ad completes knows which level
// to open. The entry's button calls LevelNumber (City) or HillLevelNumber (Hill) with its index,
// then the matching UIManager unlock operation.
#pragma once

#include "engine/runtime.h"

namespace game {

class LvlButton : public engine::Behaviour {
  public:
    void LevelNumber(int no);
    void HillLevelNumber(int No);
};

}  // namespace game
