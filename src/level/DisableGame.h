// DisableGame: hides one obstacle of the level (`LastHurdel`) on its first frame. The level
// builder uses it for the works barrier that stands across the line in front of the train
// while the scene is made: the line is cleared as the run starts.
#pragma once

#include "engine/runtime.h"

namespace game {

class DisableGame : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> LastHurdel;

    void onFirstFrame() override;
};

}  // namespace game
