// The ad unit ids of the browser page's configuration, handed to the ad controller: the page
// names one unit per format, or three (high, medium and normal tier), and those replace the
// controller's own ids before its first load.
#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace content {

// `unitsJson` is the configuration's "units" object: {"banner": "id" or ["high", "medium",
// "normal"], and likewise "mrec", "interstitial", "rewarded", "appOpen"}. A format that is
// missing or malformed keeps the controller's ids. False (nothing written) while no ad
// controller is installed.
bool applyAdUnits(engine::Runtime& rt, std::string_view unitsJson);

}  // namespace content
