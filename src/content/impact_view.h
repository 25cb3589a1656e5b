// The impact seen: when the shown train crashes, a camera of its own cuts in beside the engine's
// nose and holds the crash in view for the moment before the loss panel opens. As the panel
// opens, with its medium rectangle at the bottom left, the camera draws back along the same line
// of sight until the engine and what it met lie in the part of the screen that the panel, the
// medium rectangle, the banner and the coin counter leave free, and holds there. It outranks the
// level's other cameras by depth, so nothing else needs to know.
#pragma once

#include <vector>

#include "content/outcome_framing.h"
#include "engine/runtime.h"
#include "level/CollisionDetection.h"

namespace content {

class ImpactView : public engine::Behaviour {
  public:
    // The trains' handlers; the one whose engine is shown and has crashed is framed.
    std::vector<engine::Ref<game::CollisionDetection>> handlers;
    engine::Ref<engine::SceneObject> view;     // the camera object, inactive until a crash
    engine::Ref<engine::SceneObject> counter;  // the HUD's coin counter, kept clear at the panel

    // Seconds the camera takes to draw back once the loss panel shows.
    static constexpr float kDrawBack = 0.7f;

    void onFrame() override;

  private:
    void drawBack();

    engine::Ref<game::CollisionDetection> crashed_;
    bool drawingBack_ = false;
    ShotGlide glide_;
};

// Adds the impact camera under `root`, watching `handlers`; `counter` is the HUD's coin counter.
ImpactView& addImpactView(engine::SceneObject& root,
                          std::vector<engine::Ref<game::CollisionDetection>> handlers,
                          engine::SceneObject* counter);

}  // namespace content
