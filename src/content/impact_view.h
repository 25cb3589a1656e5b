// The impact seen: when the shown train crashes, a camera of its own cuts in beside the engine's
// nose and holds the crash in view for the moment before the loss panel opens (and behind it
// after). It outranks the level's other cameras by depth, so nothing else needs to know.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "level/CollisionDetection.h"

namespace content {

class ImpactView : public engine::Behaviour {
  public:
    // The trains' handlers; the one whose engine is shown and has crashed is framed.
    std::vector<engine::Ref<game::CollisionDetection>> handlers;
    engine::Ref<engine::SceneObject> view;  // the camera object, inactive until a crash

    void onFrame() override;

  private:
    bool shown_ = false;
};

// Adds the impact camera under `root`, watching `handlers`.
ImpactView& addImpactView(engine::SceneObject& root,
                          std::vector<engine::Ref<game::CollisionDetection>> handlers);

}  // namespace content
