// AdsTest: the ad test panel of the ad test scene. Each operation is bound to one button of the
// panel; a reward earned through the panel writes "Reward Given" and shows rewardPanel.
#pragma once

#include "engine/runtime.h"

namespace game {

class AdsTest : public engine::Behaviour {
  public:
    // Shown when a reward is earned; set in the scene, may be left empty.
    engine::Ref<engine::SceneObject> rewardPanel;

    void onCreate() override;

    void showBannerTest();
    void ShowAdaptiveBannerTest();
    void ShowInterstitialTest();
    void ShowRewardedTest();
    void HideBannerTest();
    // Loads build position 1 directly, without the loading screen.
    void LoadTestScene();
    void ShowPanel();
    void HidePanel();
};

}  // namespace game
