// AdsTest: each button calls the controller once.
#include "ads/AdsTest.h"

#include "ads/GoogleAdMobController.h"
#include "shell/keys.h"

namespace game {

// Subscribes once for the life of the panel. Without an installed controller nothing is
// subscribed, and each button's own lookup then makes it a no-op.
void AdsTest::onCreate() {
    // OnRewarded is raised for a reward from whichever scene asked for the ad, so this panel
    // reacts to those as well as its own.
    if (auto* ads = GoogleAdMobController::of(runtime()))
        subscribe(ads->OnRewarded, [this] { ShowPanel(); });
}

void AdsTest::showBannerTest() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowBanner("top", "banner");
}
void AdsTest::ShowAdaptiveBannerTest() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowAdaptiveBanner("bottom");
}
void AdsTest::ShowInterstitialTest() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowInterstitial();
}
void AdsTest::ShowRewardedTest() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
}
void AdsTest::HideBannerTest() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->HideBanner();
}
void AdsTest::LoadTestScene() {
    runtime().scenes().load(build::MainScean);
}

void AdsTest::ShowPanel() {
    // Logged before the panel is tested, so a scene with no rewardPanel still records the reward.
    runtime().log().write("Reward Given");
    if (rewardPanel) rewardPanel->setActive(true);
}

void AdsTest::HidePanel() {
    if (rewardPanel) rewardPanel->setActive(false);
}

}  // namespace game
