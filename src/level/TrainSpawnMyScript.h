// TrainSpawnMyScript: places one copy of a train template at a spawn point on its first frame.
// The template's own pose becomes the copy's local pose under the spawn point, so a template
// built at the origin lands exactly on the spawn point, turned like it.
#pragma once

#include "engine/runtime.h"

namespace game {

class TrainSpawnMyScript : public engine::Behaviour {
  public:
    engine::Prefab Train;
    engine::Ref<engine::SceneObject> SpawnPosition;

    void onFirstFrame() override;
};

}  // namespace game
