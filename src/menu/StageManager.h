// StageManager: loads a scene by its build position straight through the engine, without the
// scene loader's loading screen (for buttons that jump to a scene of the build list).
#pragma once

#include "engine/runtime.h"

namespace game {

class StageManager : public engine::Behaviour {
  public:
    void LevelSet(int no);
};

}  // namespace game
