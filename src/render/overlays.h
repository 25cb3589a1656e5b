// What is drawn above the game's own UI, straight from service state: the ad views of the ads
// SDK (banners and MRECs at their rectangles, full-screen test creatives with their countdown
// and close button, the rewarded ad's earned notice) and the scene loader's loading screen
// with its progress bar and tip. The loading screen covers the ads, as on a phone.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "render/font_atlas.h"
#include "render/ui_batch.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/scene_loader/scene_loader.h"

namespace render {

// Ad views in screen pixels of a `screen`-sized framebuffer (the SDK's rectangles have their
// origin at the top left). `time` (seconds) animates the creatives.
void addAdViews(const std::vector<ads_sdk::ViewInfo>& views, glm::ivec2 screen, double time,
                FontAtlas& fonts, UiBatch& batch);

// The loading screen, when shown.
void addLoadingScreen(const scene_loader::LoadingScreen& loading, glm::ivec2 screen, double time,
                      FontAtlas& fonts, UiBatch& batch);

// The caption of a full-screen ad's countdown: what the viewer is told.
std::string countdownCaption(const ads_sdk::ViewInfo& view);

}  // namespace render
