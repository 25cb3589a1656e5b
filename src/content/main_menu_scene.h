// The main menu scene "MainScean" (build position 1) and the three services its components
// call beside the ads and analytics: the daily-rewards calendar, the rate popup and the store
// page. The app and the test fixture install the services before the first frame; the build
// list uses buildMainMenu as the builder of "MainScean".
#pragma once

#include "engine/runtime.h"

namespace content {

// Installs the daily calendar, the rate popup and the store page.
void installMenuServices(engine::Runtime& rt);

// Builds the main menu: the panel chain (start, garage, mode choice, City levels, Hill levels),
// the settings, exit and reward panels, the multiplier bar, the lucky wheel, the tutorial,
// the garage's six trains with their viewpoints, the scene loader and the loading overlay.
void buildMainMenu(engine::Scene& scene);

}  // namespace content
