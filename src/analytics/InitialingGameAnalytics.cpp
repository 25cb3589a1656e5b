// InitialingGameAnalytics: one call, on the first frame.
#include "analytics/InitialingGameAnalytics.h"

#include "services/progression_analytics/progression_analytics.h"

namespace game {

void InitialingGameAnalytics::onFirstFrame() {
    runtime().service<progression_analytics::ProgressionAnalytics>().initialize();
}

}  // namespace game
