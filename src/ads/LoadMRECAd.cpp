// LoadMRECAd: subscriptions on creation, the MREC shown and hidden with its object.
#include "ads/LoadMRECAd.h"

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"

namespace game {

void LoadMRECAd::onCreate() {
    if (GoogleAdMobController* ads = GoogleAdMobController::of(runtime())) {
        subscribe(ads->MRECLoaded, [this] { MRECImpressionFunction(); });
        subscribe(ads->BannerLoaded, [this] { BannerImpressionFunction(); });
    }
}

void LoadMRECAd::onEnable() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowMREC("bottomleft");
}

void LoadMRECAd::onDisable() {
    // The controller outlives every panel except while the whole game shuts down.
    if (auto* ads = runtime().findService<GoogleAdMobController>()) ads->HideMREC();
}

void LoadMRECAd::MRECImpressionFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->MRECAdImpression();
}

void LoadMRECAd::BannerImpressionFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->BannerAdImpression();
}

}  // namespace game
