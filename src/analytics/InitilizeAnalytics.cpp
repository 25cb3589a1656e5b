// InitilizeAnalytics: one call, on the first frame.
#include "analytics/InitilizeAnalytics.h"

#include "services/progression_analytics/progression_analytics.h"

namespace game {

void InitilizeAnalytics::onFirstFrame() {
    runtime().service<progression_analytics::ProgressionAnalytics>().initialize();
}

}  // namespace game
