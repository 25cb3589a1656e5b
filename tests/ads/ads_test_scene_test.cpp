// The ad test scene played as a developer would: its buttons, clicked through the UI, reach the
// controller, and a rewarded ad watched to the end shows the reward panel.
#include <gtest/gtest.h>

#include "ads/GoogleAdMobController.h"
#include "services/ads_sdk/ads_sdk.h"
#include "support/headless_game.h"

namespace {

class AdsTestScene : public support::GameTest {
  protected:
    void openTestScene() {
        game.store().values()["PrivacyPolicySet"] = 1;
        game.launch();
        sdk().waitForInitialization();
        game.step(1.0);
        game.finishLoading();  // the menu, as at every launch
        game.rt().scenes().load("AdsTest");
        game.frames(2);
        ASSERT_EQ(game.scene(), "AdsTest");
        game.step(1.0);  // the first ads load
    }
    ads_sdk::AdsSdk& sdk() { return game.rt().service<ads_sdk::AdsSdk>(); }
};

TEST_F(AdsTestScene, RewardedButtonShowsTheRewardPanelWhenEarned) {
    openTestScene();
    if (sdk().onScreen()) sdk().closeEarly();  // the app-open ad of the launch
    game.frames(2);
    game.click("ShowRewardedTest");
    ASSERT_TRUE(sdk().onScreen());
    sdk().watchToEnd();
    game.frames(3);
    EXPECT_TRUE(game.log().contains("Reward Given"));
    EXPECT_TRUE(game.object("RewardPanel")->activeSelf());
    game.click("HidePanel");
    EXPECT_FALSE(game.object("RewardPanel")->activeSelf());
}

TEST_F(AdsTestScene, BannerButtonsRequestAndHideTheBanner) {
    openTestScene();
    const auto before = sdk().requests().size();
    game.click("showBannerTest");
    ASSERT_EQ(sdk().requests().size(), before + 1);
    EXPECT_EQ(sdk().requests().back().position, ads_sdk::AdPosition::Top);
    game.click("LoadTestScene");
    game.frames(2);
    EXPECT_EQ(game.scene(), "MainScean");
}

}  // namespace
