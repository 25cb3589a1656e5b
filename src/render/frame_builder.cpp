// Collecting one frame: world, UI, ad views, loading screen, in drawing order.
#include "render/frame_builder.h"

#include "render/overlays.h"
#include "render/ui_collector.h"
#include "render/world_collector.h"
#include "services/scene_loader/scene_loader.h"

namespace render {

void FrameBuilder::build(engine::Runtime& rt, FontAtlas& fonts, WorldScene& world, UiBatch& ui) {
    collectWorld(rt, world);
    ui.clear();
    const glm::ivec2 screen{rt.screen().width, rt.screen().height};
    // Unscaled time lets the ad views and loading screen keep moving while game time is slowed or
    // stopped.
    const double time = rt.clock().unscaledTime();
    addUi(rt.ui().drawList(), fonts, ui);
    if (auto* ads = rt.findService<ads_sdk::AdsSdk>()) {
        // The list is a member so that its storage can be reused from frame to frame.
        ads->views(adViews_);
        addAdViews(adViews_, screen, time, fonts, ui);
    }
    // Added last so that it covers the UI and the ads.
    if (auto* loading = rt.findService<scene_loader::SceneLoading>())
        addLoadingScreen(loading->screen(), screen, time, fonts, ui);
}

}  // namespace render
