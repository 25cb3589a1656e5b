// The small notice "Progress will not be kept" in the bottom-left corner (below the HUD's horn,
// clear of the look-ahead strip and the menu's buttons), shown while the prefs
// store cannot save (no data folder, a read-only folder, a full disk, a browser that refuses
// its storage). The store keeps trying at each write; the notice goes as soon as a write gets
// through. It lives from the start-up scene on, above every other canvas; there is one however
// often that scene is loaded.
#pragma once

#include "engine/scenes.h"

namespace content {

void addProgressNotice(engine::Scene& scene);

}  // namespace content
