// The bar's ad request, the zone reading at the physics step, and the payout.
#include "menu/RewardChecker.h"

#include <fmt/format.h>

#include <charconv>

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "engine/animator.h"
#include "engine/collider_2d.h"
#include "engine/wiring.h"
#include "services/progression_analytics/progression_analytics.h"
#include "shell/coin_credit.h"
#include "shell/haptic_pulse.h"

namespace game {
namespace {
// The zone's name as a decimal whole number, the whole name and nothing else.
bool parseMultiplier(const std::string& name, int& out) {
    const char* end = name.data() + name.size();
    auto [at, error] = std::from_chars(name.data(), end, out);
    // Reaching the end of the name is what rejects "3x", where parsing stops after the 3 with no
    // error. In that case out has already been written, so callers must go by the result and not
    // by out.
    return error == std::errc() && at == end && !name.empty();
}
}  // namespace

void RewardChecker::onCreate() {
    engine::Wiring(*this, "RewardChecker")
        .need("OldRewardBar", OldRewardBar)
        .need("NewRewardBar", NewRewardBar)
        .need("CoinText", CoinText)
        .need("RewardSucc", RewardSucc)
        .need("coinValue", coinValue);
    // The controller's reward event does not say who asked for the ad, so one shown for another
    // purpose can set Check here too. GiveReward tells them apart by rewarding.
    if (GoogleAdMobController* ads = GoogleAdMobController::of(runtime())) {
        subscribe(ads->OnRewarded, [this] { InitReward(); });
        subscribe(ads->RewardedLoaded, [this] { RewardedLoadedFunction(); });
    }
}

void RewardChecker::onFirstFrame() {
    _anim = object().get<engine::Animator>();
}

void RewardChecker::RewardedVideo() {
    // Raised before the ad is requested, so the flag is in place whenever the completion arrives.
    rewarding = true;
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
}

void RewardChecker::stopanim() {
    if (_anim) _anim->setEnabled(false);
}

void RewardChecker::RewardedLoadedFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->RewardedAdImpression();
}

void RewardChecker::onTriggerStay2D(engine::Collider2D& other) {
    // This runs on physics steps for as long as a zone overlaps the needle. Check lets one
    // readable zone through per completed ad, so with two zones touching, the first one reported
    // counts.
    if (!Check) return;
    const std::string& zone = other.object().name;
    int multiplier = 0;
    if (!parseMultiplier(zone, multiplier)) {
        if (zone != reportedZone_) {
            runtime().log().writef(
                "RewardChecker: zone \"{}\" is not a whole number; no reward read from it", zone);
            reportedZone_ = zone;
        }
        // Check stays set here, so a later step can still read a valid zone.
        return;
    }
    No = multiplier;
    GiveReward();
    // Cleared even when GiveReward returned early, so an ad this bar did not ask for is not
    // carried over to its next request.
    Check = false;
}

void RewardChecker::GiveReward() {
    if (!rewarding) return;
    if (OldRewardBar) OldRewardBar->setActive(false);
    if (NewRewardBar) NewRewardBar->setActive(true);
    // Zone "3" shows 300 coins in both texts, while the event below reports the amount addCoins
    // returned.
    const int coins = No * 100;
    if (CoinText) CoinText->text = fmt::format("{}", coins);
    if (coinValue) coinValue->text = fmt::format("You Got {} Coins", coins);
    if (RewardSucc) RewardSucc->setActive(true);
    pulseHaptics(runtime());
    engine::Prefs& prefs = runtime().prefs();
    const std::int32_t credited = addCoins(prefs, coins);
    runtime().service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        progression_analytics::FlowType::Source, "Currency", static_cast<float>(credited),
        "Rewarded Video", "Coins");
    // Another completed ad pays nothing until RewardedVideo raises this again.
    rewarding = false;
}

}  // namespace game
