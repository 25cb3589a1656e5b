// What the ads and analytics bring to the game's content: the three services and the two
// long-lived components (the ad controller and the analytics wrapper) installed on a runtime,
// the progress keeper installed beside them, the analytics start-up objects placed in the
// start-up scene, and the ad test scene (last in the build list). installServices calls the
// installations before the first frame, so that every scene finds what it reaches through the
// runtime from its first object on.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/runtime.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/progression_analytics/progression_analytics.h"

namespace content {

struct AdsAndAnalyticsOptions {
    // The game's data folder, where both analytics services append their event logs; none
    // keeps the events in memory only (tests).
    std::optional<std::filesystem::path> dataFolder;
    ads_sdk::Settings ads;
    progression_analytics::Settings progression;
};

// Installs the time scale's owner (game::Pauses, whose first user is the ad controller), the ads
// SDK, the event-analytics and the progression analytics services, then the
// objects "GoogleAdMobController" and "FBAnalytics", which live as long as the runtime, and
// sets their Instance aliases.
void installAdsAndAnalytics(engine::Runtime& runtime, const AdsAndAnalyticsOptions& options = {});
// Installs the progress keeper on an object "GameManager" of its own and sets
// gamemanager::instance.
void installProgressKeeper(engine::Runtime& runtime);

// Places "FirebaseInit" and "ProgressionAnalytics" (the two progression initialisers): they run
// once each time they are created, so the start-up scene holds them, once per launch.
void placeAnalyticsStartUp(engine::Scene& scene);

// The ad test scene: a panel whose buttons exercise each format, and its reward panel.
void buildAdsTestScene(engine::Scene& scene);

}  // namespace content
