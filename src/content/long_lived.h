// What the ads and analytics bring to the game's content: the three services installed on a
// runtime, the long-lived objects placed in the start-up scene, and the ad test scene (last in
// the build list). The app and the test fixture call installAdsAndAnalytics before the first
// frame; the start-up scene's builder calls placeAdsAndAnalytics before it builds any object
// that calls or subscribes to the ad controller or reports an analytics event.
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

// Installs the ads SDK, the event-analytics and the progression analytics services.
void installAdsAndAnalytics(engine::Runtime& runtime, const AdsAndAnalyticsOptions& options = {});

// Places, in this order: "GoogleAdMobController" and "FBAnalytics" (both kept across loads),
// then "FirebaseInit" and "ProgressionAnalytics" (the two progression initialisers), which stay in
// the start-up scene.
void placeAdsAndAnalytics(engine::Scene& scene);

// The ad test scene: a panel whose buttons exercise each format, and its reward panel.
void buildAdsTestScene(engine::Scene& scene);

}  // namespace content
