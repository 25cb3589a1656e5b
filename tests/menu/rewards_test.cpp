// Rewards: rewarded-ad payouts of the menu (every pending one), the multiplier bar, the lucky
// wheel, the daily calendar once per launch, and the rate and more-games buttons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "menu/LuckySpin.h"
#include "menu/RewardChecker.h"
#include "menu_driver.h"
#include "services/event_analytics/event_analytics.h"
#include "services/rate_prompt/rate_prompt.h"
#include "services/store_page/store_page.h"

namespace menu_test {
namespace {

using progression_analytics::FlowType;
using progression_analytics::ResourceEvent;
using Rewards = MenuTest;

// Earns coins and unlocks through ads, the multiplier bar, the wheel and the calendar, then
// compares the balance, the message and the reported resource events. A tap marks a payout as
// pending and a completed ad pays what is pending, so an ad closed early leaves its payout for the
// next one. Credits stop at INT_MAX, and the analytics must report the coins that went in, not the
// coins offered. The wheel is tested as plain arithmetic, alone in a small scene, and in the menu.
constexpr const char* kMessage = "Canvas/RewardSuccess/Card/Message";

TEST_F(Rewards, FreeCoinsAdPaysThreeHundred) {
    openMenu();
    tap("Canvas/StartPanel/FreeCoinsButton");
    watchAd();
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(text("Canvas/CoinCounter/Coins"), "300");
    EXPECT_TRUE(shown("Canvas/RewardSuccess"));
    EXPECT_EQ(text(kMessage), "you got 300 Coins");
    EXPECT_EQ(progression().resourceEvents(),
              (std::vector<ResourceEvent>{
                  {FlowType::Source, "Currency", 300.0f, "Rewarded Video", "Coins"}}));
}

TEST_F(Rewards, CoinAdNearTheLimitStopsAtTheLargestBalanceAndReportsWhatWentIn) {
    struct Case {
        int stored;
        int balance;
        float reported;  // the coins really credited
    };
    // The ad offers 300. With 100 short of the limit only 100 go in, at the limit none do, and
    // from -50 the full 300 lead to 250.
    for (const Case c : {Case{INT_MAX - 100, INT_MAX, 100.0f}, Case{INT_MAX, INT_MAX, 0.0f},
                         Case{-50, 250, 300.0f}}) {
        SCOPED_TRACE(c.stored);
        openMenu();
        // Set after the menu is open, so the payout has to start from the stored balance of that
        // moment.
        game.prefs().setInt("CoinValue", c.stored);
        tap("Canvas/StartPanel/FreeCoinsButton");
        watchAd();
        EXPECT_EQ(coins(), c.balance);
        ASSERT_FALSE(progression().resourceEvents().empty());
        EXPECT_EQ(progression().resourceEvents().back().amount, c.reported);
        game.relaunch();
    }
}

TEST_F(Rewards, CalendarDayNearTheLimitReportsTheCoinsThatWentIn) {
    openMenu({.closeCalendar = false});
    ASSERT_NE(calendarPopup(), nullptr);
    // The first day is worth 100 coins, but only 40 fit below the limit, and 40 is what must be
    // reported.
    game.prefs().setInt("CoinValue", INT_MAX - 40);
    tap("DailyCalendar/Layer/Card/ClaimButton");
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(progression().resourceEvents(),
              (std::vector<ResourceEvent>{
                  {FlowType::Source, "Currency", 40.0f, "Daily Reward", "Coins"}}));
}

TEST_F(Rewards, AdClosedEarlyPaysNothingAndTheNextCompletedAdPaysBoth) {
    struct Case {
        int adsNeeded;
        const char* message;  // the last branch paid sets it
        bool trainOpened;
    };
    // The closed train ad stays pending, so the coin ad pays both. From 2 the count drops to 1 and
    // the train stays shut, leaving the coin message; from 1 it reaches 0, the train opens and its
    // message comes last.
    for (const Case c :
         {Case{2, "you got 300 Coins", false}, Case{1, "You Unlock New Train", true}}) {
        SCOPED_TRACE(c.adsNeeded);
        freshInstall();
        openMenu();
        tap("Canvas/StartPanel/PlayButton");
        tap("Canvas/GaragePanel/NextTrain");
        menu()._Trains[1].AdsNo = c.adsNeeded;
        tap("Canvas/GaragePanel/TrainAdsButton");
        closeAd();
        // Closing early must neither use up one of the needed ads nor clear the pending flag.
        EXPECT_EQ(menu()._Trains[1].AdsNo, c.adsNeeded);
        EXPECT_TRUE(menu().UnlockPlayerBool);

        tap("Canvas/BackButton");  // the garage keeps its train; Home would go back to the first
        game.step(1.5);
        tap("Canvas/StartPanel/FreeCoinsButton");
        watchAd();
        EXPECT_EQ(coins(), 300);
        EXPECT_EQ(menu()._Trains[1].AdsNo, c.adsNeeded - 1);
        EXPECT_EQ(game.prefs().getInt("TrainOwned_Commuter"), c.trainOpened ? 1 : 0);
        EXPECT_EQ(text(kMessage), c.message);
        // Both flags must be down after the payout, or a later ad would pay the train again.
        EXPECT_FALSE(menu().UnlockPlayerBool);
        EXPECT_FALSE(menu().rewarding);
    }
}

TEST_F(Rewards, CoinAdAfterTheModeAdShowsTheCoinMessage) {
    openMenu();
    menu().HillLvlAdModeUnlock();
    watchAd();
    EXPECT_EQ(text(kMessage), "You Unlock New Mode");
    // The mode was paid by the first ad, so the second must bring its own message and not repeat
    // the mode's.
    menu().RewardedVideo();
    watchAd();
    EXPECT_EQ(text(kMessage), "you got 300 Coins");
}

// The multiplier bar, opened from the start panel with its needle sweeping.
class RewardBar : public MenuTest {
  protected:
    static constexpr const char* kBar = "Canvas/RewardBarPanel/Card/OldRewardBar";
    engine::SceneObject& needle() { return at(std::string(kBar) + "/Needle"); }
    // Runs until the needle is about to enter the zone centred at `zoneX` from the left,
    // then taps the claim button, which stops the needle inside that zone.
    void stopOver(float zoneX) {
        tap("Canvas/StartPanel/BonusButton");
        float last = needle().transform().localPosition().x;
        for (int i = 0; i < 600; ++i) {
            game.frames(1);
            const float x = needle().transform().localPosition().x;
            const bool rising = x > last;
            last = x;
            // For the zone at -210 this leaves the loop with the needle between -270 and -240. It
            // must be moving right, since a needle moving left there would be on its way out of
            // the zone.
            if (rising && x > zoneX - 60 && x < zoneX - 30) break;
        }
        tap(std::string(kBar) + "/ClaimButton");
        const float stopped = needle().transform().localPosition().x;
        // Confirms the stop itself, for -210 anywhere from -300 to -120, so a missed zone fails
        // here and not as a wrong payout later.
        ASSERT_NEAR(stopped, zoneX, 90.0f);
    }
};

TEST_F(RewardBar, NeedleStoppedOverZoneThreePaysThreeHundred) {
    openMenu();
    stopOver(-210.0f);
    watchAd();
    // The bar pays in the frames after the ad has closed, so a little time passes before the
    // balance is read.
    game.step(0.1);
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(text("Canvas/RewardBarPanel/Card/NewRewardBar/Coins"), "300");
    EXPECT_EQ(text(kMessage), "You Got 300 Coins");
    EXPECT_TRUE(shown("Canvas/RewardBarPanel/Card/NewRewardBar"));
    // After the payout the bar with the needle gives way to the one showing the coins won.
    EXPECT_FALSE(at(kBar).activeSelf());
    EXPECT_EQ(progression().resourceEvents(),
              (std::vector<ResourceEvent>{
                  {FlowType::Source, "Currency", 300.0f, "Rewarded Video", "Coins"}}));
}

TEST_F(RewardBar, BarPayoutNearTheLimitReportsTheCoinsThatWentIn) {
    openMenu();
    // The zone is worth 300, but only 20 coins fit below the limit.
    game.prefs().setInt("CoinValue", INT_MAX - 20);
    stopOver(-210.0f);
    watchAd();
    game.step(0.1);
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(progression().resourceEvents(),
              (std::vector<ResourceEvent>{
                  {FlowType::Source, "Currency", 20.0f, "Rewarded Video", "Coins"}}));
}

TEST_F(RewardBar, ZoneNameThatIsNotANumberPaysNothingUntilARealZoneIsRead) {
    openMenu();
    engine::SceneObject& bar = at(kBar);
    // The zone's object name is its multiplier, worth 100 coins a step, so "3" pays 300 and a name
    // that is no number cannot be paid.
    for (std::size_t i = 0; i < bar.childCount(); ++i)
        if (bar.childAt(i).name == "3") bar.childAt(i).name = "three";
    stopOver(-210.0f);
    watchAd();
    game.step(0.5);
    EXPECT_EQ(coins(), 0);
    // Half a second of frames passes over the bad zone, yet the message may appear just once.
    EXPECT_EQ(game.log().count(
                  "RewardChecker: zone \"three\" is not a whole number; no reward read from it"),
              1u);
    auto* checker = needle().get<game::RewardChecker>();
    // The check stays armed while no number has been read, which is why renaming the zone to "4"
    // below still pays 400 without another ad.
    EXPECT_TRUE(checker->Check);

    for (std::size_t i = 0; i < bar.childCount(); ++i)
        if (bar.childAt(i).name == "three") bar.childAt(i).name = "4";
    game.step(0.1);
    EXPECT_EQ(coins(), 400);
    EXPECT_FALSE(checker->Check);
}

TEST_F(RewardBar, CompletedAdOfAnotherButtonUsesUpTheCheckWithoutPaying) {
    openMenu();
    tap("Canvas/StartPanel/BonusButton");
    // The bar is open but its claim button was not pressed, so this ad belongs to the menu. It
    // still ends the bar's check, without a payout from the bar.
    menu().RewardedVideo();
    watchAd();
    game.step(0.1);
    EXPECT_EQ(coins(), 300);  // the menu's own 300, nothing from the bar
    EXPECT_FALSE(needle().get<game::RewardChecker>()->Check);
}

TEST_F(RewardBar, BarAdClosedEarlyIsPaidByTheNextCompletedAd) {
    openMenu();
    stopOver(-210.0f);
    // Here the claim was pressed, so closing the ad leaves the bar's reward waiting for the next
    // completed ad.
    closeAd();
    EXPECT_EQ(coins(), 0);
    menu().RewardedVideo();
    watchAd();
    game.step(0.1);
    EXPECT_EQ(coins(), 600);  // the menu's 300 and the bar's x3
}

TEST(LuckySpinDraw, FirstIndexWhoseRunningSumReachesTheDraw) {
    const std::vector<float> weights = {1, 1, 2};
    struct Case {
        float draw;
        int index;
    };
    // The running sums are 1, 2 and 4, and a draw equal to a sum still belongs to that entry: 1.0
    // gives 0 and 2.0 gives 1, while 2.01 gives 2. A draw of 4.5 passes the last sum and returns
    // the fallback 7.
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 0}, Case{1.5f, 1}, Case{2.0f, 1}, Case{2.01f, 2},
                         Case{4.0f, 2}, Case{4.5f, 7}}) {
        EXPECT_EQ(game::LuckySpin::pickReward(weights, c.draw, 7), c.index) << c.draw;
    }
    // Rewards are spaced evenly round the circle, so index 2 of 3 stops at 2 * 360 / 3 = 240
    // degrees.
    EXPECT_FLOAT_EQ(game::LuckySpin::stopAngle(2, 3), 240.0f);
    EXPECT_FLOAT_EQ(game::LuckySpin::stopAngle(0, 3), 0.0f);
}

// A wheel alone in a scene: weights that always draw the last of three rewards.
class Wheel : public ::testing::Test {
  protected:
    Wheel() {
        rt.scenes().add("Wheel", [this](engine::Scene& scene) {
            engine::SceneObject& o = scene.create("Lucky");
            // The wheel stands away from the origin and turned by 30 degrees, so the test can tell
            // that a reward takes its position but not its rotation.
            o.transform().setLocalPosition({5, 6, 0});
            o.transform().setLocalEuler({0, 0, 30});
            auto& spin = o.add<game::LuckySpin>();
            const auto reward = [](const char* name) {
                // A reward is a function that fills in a new object; here it only sets the name,
                // by which find() recognises what was paid out.
                return [name](engine::SceneObject& root) { root.name = name; };
            };
            // The running sums are 0, 0 and 2, so a draw above 0 gives C.
            spin.rewards = {{reward("A"), 0.0f}, {reward("B"), 0.0f}, {reward("C"), 2.0f}};
            spin.spinSpeed = 120.0f;
            spin.wheel = &o.createChild("Disc");
            wheel = &spin;
        });
        rt.scenes().load(0);
        rt.frame(1.0f / 60);
    }
    engine::SceneObject* find(const char* name) {
        engine::SceneObject* found = nullptr;
        rt.forEachObject([&](engine::SceneObject& o) {
            if (o.name == name) found = &o;
        });
        return found;
    }
    engine::Runtime rt;
    game::LuckySpin* wheel = nullptr;
};

TEST_F(Wheel, StopsAtTheFirstFrameThatReachesTheDrawnRewardsMark) {
    wheel->Spin();
    EXPECT_TRUE(rt.log().contains("StartSpin"));
    EXPECT_EQ(wheel->finalRewardIndex(), 2);
    int frames = 0;
    // At 2 degrees a frame the mark at 240 is about 120 frames away; the limit of 1000 keeps a
    // wheel that never stops from hanging the test.
    while (wheel->spinning() && frames < 1000) {
        rt.frame(1.0f / 60);
        ++frames;
    }
    EXPECT_GE(wheel->currentRotation(), 240.0f);
    // One step earlier the wheel was still short of the mark, so it stopped on the first frame
    // that reached it.
    EXPECT_LT(wheel->currentRotation() - 2.0f, 240.0f);  // one frame turns 2 degrees
    EXPECT_TRUE(rt.log().contains("True"));
    engine::SceneObject* won = find("C");
    ASSERT_NE(won, nullptr);
    EXPECT_NEAR(glm::distance(won->transform().position(), glm::vec3(5, 6, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(won->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(find("A"), nullptr);
}

TEST_F(Wheel, SecondSpinWhoseMarkIsBehindStopsOnItsFirstFrame) {
    wheel->Spin();
    while (wheel->spinning()) rt.frame(1.0f / 60);
    const float turned = wheel->currentRotation();
    wheel->Spin();
    wheel->Spin();  // ignored while spinning
    EXPECT_EQ(rt.log().count("StartSpin"), 2u);
    // The rotation carries on from the first spin and is already past the mark at 240, so one
    // frame's turn is enough to end this spin.
    rt.frame(1.0f / 60);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_GT(wheel->currentRotation(), turned);
}

TEST_F(Rewards, WheelInTheMenuPaysTheDrawnReward) {
    openMenu();
    tap("Canvas/StartPanel/SpinButton");
    tap("Canvas/WheelPanel/Card/SpinButton");
    game.step(4.0);  // a spin lasts about 3 s
    const int paid = coins();
    EXPECT_TRUE(paid == 100 || paid == 200 || paid == 500) << paid;
    // The popup's name carries the amount, which ties the reward shown to the coins really paid.
    engine::SceneObject* popup = game.object(fmt::format("WheelReward{}", paid));
    ASSERT_NE(popup, nullptr);
    tap("WheelReward" + std::to_string(paid) + "/Popup/Card/OkButton");
    game.frames(1);
    EXPECT_EQ(game.object(fmt::format("WheelReward{}", paid)), nullptr);
}

TEST_F(Rewards, CalendarOpensOncePerLaunchAndPaysTheClaimedDay) {
    openMenu({.closeCalendar = false});
    ASSERT_NE(calendarPopup(), nullptr);
    EXPECT_EQ(game.prefs().getInt("DailyRewardShow"), 1);
    tap("DailyCalendar/Layer/Card/ClaimButton");
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(progression().resourceEvents(),
              (std::vector<ResourceEvent>{
                  {FlowType::Source, "Currency", 100.0f, "Daily Reward", "Coins"}}));
    tap("DailyCalendar/Layer/Card/CloseButton");
    game.frames(1);
    EXPECT_EQ(calendarPopup(), nullptr);

    // Back to the menu in the same launch: no calendar.
    game.rt().scenes().load("MainScean");
    // A few frames give the reloaded menu its chance to open a calendar before the check that none
    // came.
    game.frames(3);
    EXPECT_EQ(calendarPopup(), nullptr);

    // The next launch opens it again; today's day is already claimed.
    reopenMenu({.closeCalendar = false});
    ASSERT_NE(calendarPopup(), nullptr);
    tap("DailyCalendar/Layer/Card/ClaimButton");
    // The balance still stands at the first claim's 100, so claiming the same day again in a new
    // launch adds nothing.
    EXPECT_EQ(coins(), 100);
}

TEST_F(Rewards, ClosingTheSettingsShowsTheLoadedInterstitial) {
    openMenu();
    // The menu's first interstitial may still be loading.
    for (int i = 0; i < 120 && ads().pendingLoads() > 0; ++i) game.frames(1);
    tap("Canvas/StartPanel/SettingsButton");
    // Opening the settings must not bring an ad, so the one found next can only come from closing
    // them.
    ASSERT_EQ(ads().onScreen(), nullptr);
    tap("Canvas/SettingPanel/Card/CloseButton");
    ASSERT_NE(ads().onScreen(), nullptr);
    EXPECT_EQ(ads().onScreen()->format(), ads_sdk::Format::Interstitial);
    EXPECT_FALSE(shown("Canvas/SettingPanel"));
}

TEST_F(Rewards, RateButtonForcesThePopupAndMoreGamesOpensTheStorePage) {
    openMenu();
    auto& prompt = game.rt().service<rate_prompt::RatePrompt>();
    // The prompt is not due on its own, so its showing below is the button's doing.
    ASSERT_FALSE(prompt.isDue());
    tap("Canvas/StartPanel/RateButton");
    EXPECT_TRUE(prompt.isShown());
    tap("RatePrompt/Layer/Card/LaterButton");
    tap("Canvas/StartPanel/MoreGamesButton");
    const auto& opened = game.rt().app().openedAddresses;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], game.rt().service<store_page::StorePage>().settings().address);
}

TEST_F(Rewards, ImpressionsSeenByTheMenuReachTheAnalyticsWrapper) {
    openMenu();
    tap("Canvas/StartPanel/BonusButton");  // the bar starts listening once it is first shown
    auto& events = game.rt().service<event_analytics::EventAnalytics>();
    // Opening the menu may already have counted impressions, so the test compares the growth and
    // not the totals.
    const std::size_t rewardedBefore = events.count("rewarded_ad_impression");
    const std::size_t interstitialBefore = events.count("interstitial_ad_impression");
    // Raised on the controller directly, with no ad shown, so the growth comes from the listeners
    // alone.
    game::GoogleAdMobController::Instance->RewardedAdImpression();
    game::GoogleAdMobController::Instance->InterstialAdImpression();
    // The menu manager and the reward bar both listen to the rewarded event.
    EXPECT_EQ(events.count("rewarded_ad_impression"), rewardedBefore + 2);
    EXPECT_EQ(events.count("interstitial_ad_impression"), interstitialBefore + 1);
}

}  // namespace
}  // namespace menu_test
