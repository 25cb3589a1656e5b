// Fills one frame's world scene and UI batch from the runtime: the world from the objects
// with mesh renderers, particle systems and the drawing camera (world_collector.h), the UI
// from the engine's UI draw list (ui_collector.h), then the ad views and the loading screen
// from their services when those are installed. It only reads the runtime. Headless: tests
// build frames and read them.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "render/font_atlas.h"
#include "render/ui_batch.h"
#include "render/world_scene.h"
#include "services/ads_sdk/ads_sdk.h"

namespace render {

class FrameBuilder {
  public:
    void build(engine::Runtime& rt, FontAtlas& fonts, WorldScene& world, UiBatch& ui);

  private:
    std::vector<ads_sdk::ViewInfo> adViews_;
};

}  // namespace render
