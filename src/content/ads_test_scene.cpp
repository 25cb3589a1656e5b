// The ad test scene: an object "AdsTestPanel" carrying AdsTest, one child per test button,
// named after the AdsTest operation that button calls, and the inactive "RewardPanel" (with
// its "HidePanel" button) that AdsTest shows when a reward is earned. The children carry no
// UI parts yet: the panel's look and its click bindings come with the UI module.
#include "ads/AdsTest.h"
#include "content/long_lived.h"

namespace content {

void buildAdsTestScene(engine::Scene& scene) {
    engine::SceneObject& panel = scene.create("AdsTestPanel");
    for (const char* button : {"showBannerTest", "ShowAdaptiveBannerTest", "ShowInterstitialTest",
                               "ShowRewardedTest", "HideBannerTest", "LoadTestScene"})
        panel.createChild(button);
    engine::SceneObject& reward = panel.createChild("RewardPanel");
    reward.setActive(false);
    reward.createChild("HidePanel");
    panel.add<game::AdsTest>().rewardPanel = &reward;
}

}  // namespace content
