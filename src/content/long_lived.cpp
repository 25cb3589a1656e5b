// The services and long-lived objects of the ads and analytics.
#include "content/long_lived.h"

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "analytics/FirebaseInit.h"
#include "analytics/InitialingGameAnalytics.h"
#include "analytics/InitilizeAnalytics.h"
#include "services/event_analytics/event_analytics.h"
#include "shell/Pauses.h"
#include "shell/gamemanager.h"

namespace content {

// The three services and the time scale's owner go in before the two components, so whatever those
// look up on the runtime as they are created is already there. A new service belongs above the
// first installComponent call.
void installAdsAndAnalytics(engine::Runtime& runtime, const AdsAndAnalyticsOptions& options) {
    runtime.install<game::Pauses>(runtime);
    runtime.install<ads_sdk::AdsSdk>(runtime, options.ads);
    runtime.install<event_analytics::EventAnalytics>(runtime, options.dataFolder);
    runtime.install<progression_analytics::ProgressionAnalytics>(runtime, options.progression,
                                                                 options.dataFolder);
    // Instance only points at a component that lives with the runtime, so it must not be used once
    // that runtime is gone. A second call repoints it to the newer component.
    game::GoogleAdMobController::Instance =
        &runtime.installComponent<game::GoogleAdMobController>("GoogleAdMobController");
    game::FBAnalytics::Instance = &runtime.installComponent<game::FBAnalytics>("FBAnalytics");
}

// As with the aliases above, the last runtime passed here is the one instance reaches.
void installProgressKeeper(engine::Runtime& runtime) {
    game::gamemanager::instance = &runtime.installComponent<game::gamemanager>("GameManager");
}

void placeAnalyticsStartUp(engine::Scene& scene) {
    scene.create("FirebaseInit").add<game::FirebaseInit>();
    // Both initialisers share this object, so they are destroyed together with it.
    engine::SceneObject& progression = scene.create("ProgressionAnalytics");
    progression.add<game::InitialingGameAnalytics>();
    progression.add<game::InitilizeAnalytics>();
}

}  // namespace content
