// The level start and the scrolling sign; see SignalManager.h. A stored "Player" outside the
// six trains shows train 0, so the level always has a train to drive (the HUD logs "No Train").
#include "level/SignalManager.h"

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "analytics/analytics_vocabulary.h"
#include "engine/wiring.h"
#include "shell/keys.h"

namespace game {

void SignalManager::onCreate() {
    engine::Wiring(*this, "SignalManager")
        .need("Sign", Sign)
        .need("Camers", Camers)
        .need("Trains", Trains);
    if (auto* ads = GoogleAdMobController::of(runtime()))
        subscribe(ads->BannerLoaded, [this] { BannerImpressionFunction(); });

    for (auto& train : Trains)
        if (train) train->setActive(false);
    const int player = runtime().prefs().getInt(key::Player);
    const std::size_t shown = player >= 0 && static_cast<std::size_t>(player) < Trains.size()
                                  ? static_cast<std::size_t>(player)
                                  : 0;
    if (shown < Trains.size() && Trains[shown]) Trains[shown]->setActive(true);

    Tutorial = runtime().findWithTag("Tutorial");
    if (Tutorial) Tutorial->setActive(runtime().prefs().getInt(key::Tutorial) == 0);

    runtime().service<progression_analytics::ProgressionAnalytics>().addProgressionEvent(
        ProgressionStatus::Start, "", levelLabel(runtime().prefs().getInt(key::LevelNo)));
}

void SignalManager::onFirstFrame() {
    CameraRoot = runtime().findWithTag("CameraRoot");
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowAdaptiveBanner("top");
}

void SignalManager::onFrame() {
    Ofset += runtime().clock().delta() * Speed;
    if (Sign) Sign->setTextureOffset("_MainTex", {Ofset, 0.0f});
}

void SignalManager::ChangeCameraTrain() {
    no = no < 2 ? no + 1 : 0;
    for (auto& camera : Camers)
        if (camera) camera->setActive(false);
    // A level with fewer than three cameras keeps the cycle and shows nothing for a missing one.
    if (static_cast<std::size_t>(no) < Camers.size() && Camers[static_cast<std::size_t>(no)])
        Camers[static_cast<std::size_t>(no)]->setActive(true);
}

void SignalManager::BannerImpressionFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->BannerAdImpression();
}

}  // namespace game
