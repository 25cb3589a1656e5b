// The components around the ad controller: LoadMRECAd on a panel that is shown and hidden, and
// the AdsTest panel of the ad test scene.
#include <gtest/gtest.h>

#include "ads/AdsTest.h"
#include "ads/LoadMRECAd.h"
#include "ads_game.h"

namespace {

using ads_sdk::Format;

class Components : public ads_test::AdsGame {};

TEST_F(Components, LoadMRECAdShowsHidesAndShowsTheSameMrecAgain) {
    engine::SceneObject* panel = nullptr;
    // The builder runs inside load(1), not here, so `panel` stays null until that call and the
    // lambda must capture it by reference.
    scene1 = [&](engine::Scene& s) {
        panel = &s.create("ExitPanel");
        panel->add<game::LoadMRECAd>();
    };
    start();
    load(1);
    ASSERT_EQ(sdk().requestedUnits(Format::Banner).size(), 1u);
    EXPECT_EQ(sdk().requests().back().position, ads_sdk::AdPosition::BottomLeft);
    // 0.6 s is long enough for the MREC to load and for the component to report its impression.
    rt.advance(0.6);
    EXPECT_EQ(events().count("mrec_ad_impression"), 1u);
    std::vector<ads_sdk::ViewInfo> views;
    panel->setActive(false);
    sdk().views(views);
    EXPECT_EQ(views.size(), 1u);  // only the app-open ad: the MREC is hidden
    panel->setActive(true);
    // The list is filled afresh rather than appended to: the app-open ad and the MREC make 2.
    sdk().views(views);
    EXPECT_EQ(views.size(), 2u);
    // Still the one request made when the panel first appeared, so the second activation reused
    // the loaded MREC.
    EXPECT_EQ(sdk().requestedUnits(Format::Banner).size(), 1u);
}

TEST_F(Components, EveryLiveBannerSubscriberSendsAnImpression) {
    scene1 = [&](engine::Scene& s) {
        for (const char* name : {"a", "b", "c"}) s.create(name).add<game::LoadMRECAd>();
    };
    start();
    load(1);
    ads().ShowBanner("top", "banner");
    rt.advance(0.6);
    // One banner load, three live components, one impression from each.
    EXPECT_EQ(events().count("banner_ad_impression"), 3u);
    load(2);
    ads().ShowBanner("top", "banner");
    rt.advance(0.6);
    // Scene 2 is empty, so the three components went with scene 1. The second banner loads with
    // nobody left to report it and the total stays at 3.
    EXPECT_EQ(events().count("banner_ad_impression"), 3u);
}

TEST_F(Components, AdsTestButtonsCallTheController) {
    scene1 = content::buildAdsTestScene;
    start();
    load(1);
    auto* test = rt.findObjectOf<game::AdsTest>();
    ASSERT_NE(test, nullptr);
    test->showBannerTest();
    EXPECT_EQ(sdk().requests().back().position, ads_sdk::AdPosition::Top);
    EXPECT_EQ(sdk().requests().back().size, ads_sdk::AdSize::banner());
    test->ShowAdaptiveBannerTest();
    EXPECT_EQ(sdk().requests().back().position, ads_sdk::AdPosition::Bottom);
    // This gives the banner time to load, so that the hide acts on a loaded one, and also lets the
    // app-open ad appear and the interstitial become ready for the later step.
    rt.advance(0.6);
    test->HideBannerTest();
    sdk().closeEarly();  // the app-open ad
    frame();
    std::vector<ads_sdk::ViewInfo> views;
    sdk().views(views);
    // With the app-open ad closed, the banner is the only view that could remain, so an empty list
    // shows that the hide worked.
    EXPECT_TRUE(views.empty());
    test->ShowInterstitialTest();
    EXPECT_EQ(sdk().onScreen()->format(), Format::Interstitial);
    sdk().closeEarly();
    frame();
    test->LoadTestScene();
    // No frame has run since the button call, so the load is still pending rather than done.
    EXPECT_TRUE(rt.scenes().loadPending());
}

TEST_F(Components, AdsTestShowsItsRewardPanelWhenARewardIsEarned) {
    scene1 = content::buildAdsTestScene;
    start();
    load(1);
    auto* test = rt.findObjectOf<game::AdsTest>();
    ASSERT_TRUE(test->rewardPanel);
    EXPECT_FALSE(test->rewardPanel->activeSelf());
    // The rewarded ad loads in this time, but the app-open ad also comes on screen and has to be
    // closed before the rewarded one is shown.
    rt.advance(0.6);
    sdk().closeEarly();
    frame();
    test->ShowRewardedTest();
    sdk().watchToEnd();
    frame();
    EXPECT_TRUE(rt.log().contains("Reward Given"));
    EXPECT_TRUE(test->rewardPanel->activeSelf());
    test->HidePanel();
    EXPECT_FALSE(test->rewardPanel->activeSelf());
}

TEST_F(Components, AdsTestWithoutARewardPanelStillLogsTheReward) {
    // The component is added bare, so its rewardPanel is unset and both calls below must cope with
    // that.
    scene1 = [](engine::Scene& s) { s.create("Panel").add<game::AdsTest>(); };
    start();
    load(1);
    rt.findObjectOf<game::AdsTest>()->ShowPanel();
    rt.findObjectOf<game::AdsTest>()->HidePanel();
    EXPECT_EQ(rt.log().count("Reward Given"), 1u);
}

}  // namespace
