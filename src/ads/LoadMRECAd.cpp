// LoadMRECAd: subscriptions on creation, the MREC shown and hidden with its object.
#include "ads/LoadMRECAd.h"

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"

namespace game {

void LoadMRECAd::onCreate() {
    auto& ads = *GoogleAdMobController::Instance;
    subscribe(ads.MRECLoaded, [this] { MRECImpressionFunction(); });
    subscribe(ads.BannerLoaded, [this] { BannerImpressionFunction(); });
}

void LoadMRECAd::onEnable() {
    GoogleAdMobController::Instance->ShowMREC("bottomleft");
}

void LoadMRECAd::onDisable() {
    // The controller outlives every panel except while the whole game shuts down.
    if (auto* ads = GoogleAdMobController::Instance.get()) ads->HideMREC();
}

void LoadMRECAd::MRECImpressionFunction() {
    FBAnalytics::Instance->MRECAdImpression();
}

void LoadMRECAd::BannerImpressionFunction() {
    FBAnalytics::Instance->BannerAdImpression();
}

}  // namespace game
