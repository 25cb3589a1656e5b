// AdsTest: each button calls the controller once.
#include "ads/AdsTest.h"

#include "ads/GoogleAdMobController.h"

namespace game {

// Passes ad requests from the panel's buttons to the controller and hears back through this one
// subscription. OnRewarded is raised for every earned reward, whoever asked for the ad, and then
// runs ShowPanel. Instance is used without a test, so the controller has to exist first.
void AdsTest::onCreate() {
    subscribe(GoogleAdMobController::Instance->OnRewarded, [this] { ShowPanel(); });
}

void AdsTest::showBannerTest() {
    GoogleAdMobController::Instance->ShowBanner("top", "banner");
}
void AdsTest::ShowAdaptiveBannerTest() {
    GoogleAdMobController::Instance->ShowAdaptiveBanner("bottom");
}
void AdsTest::ShowInterstitialTest() {
    GoogleAdMobController::Instance->ShowInterstitial();
}
void AdsTest::ShowRewardedTest() {
    GoogleAdMobController::Instance->ShowRewarded();
}
void AdsTest::HideBannerTest() {
    GoogleAdMobController::Instance->HideBanner();
}
void AdsTest::LoadTestScene() {
    runtime().scenes().load(1);
}

// Public, so it can also run without any reward.
void AdsTest::ShowPanel() {
    runtime().log().write("Reward Given");
    if (rewardPanel) rewardPanel->setActive(true);
}

void AdsTest::HidePanel() {
    if (rewardPanel) rewardPanel->setActive(false);
}

}  // namespace game
