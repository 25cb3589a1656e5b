// The start-up scene: the consent gate on the first launch, Accept and Decline alike, 0.5 s of
// game time before "MainScean" is asked for, later launches passing straight through, and the
// long-lived keeper arriving in the menu, and "first_open" sent at every launch whenever the
// dependency check answers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/ads_sdk/ads_sdk.h"
#include "services/event_analytics/event_analytics.h"
#include "shell/GameInitializer.h"
#include "shell/gamemanager.h"
#include "support/headless_game.h"

namespace {
using Requests = std::vector<std::string>;

class StartUpTest : public support::GameTest {
  protected:
    engine::SceneObject& panel() { return *game.object("PrivacyPanel"); }
    game::GameInitializer& gate() { return *game.rt().findObjectOf<game::GameInitializer>(); }
    const Requests& requests() { return game.loading().requests(); }
};

TEST_F(StartUpTest, FirstLaunchShowsTheConsentPanelAndWaits) {
    game.launch();
    EXPECT_EQ(game.scene(), "StartUp");
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_FALSE(game.prefs().hasKey("PrivacyPolicySet"));
    game.step(10.0);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(game.scene(), "StartUp");
}

TEST_F(StartUpTest, AcceptAndDeclineBothStoreTheAnswerAndLoadTheMenuHalfASecondLater) {
    for (auto answer : {&game::GameInitializer::Accept, &game::GameInitializer::Decline}) {
        game.relaunch();
        game.store().values().clear();
        game.launch();
        (gate().*answer)();
        EXPECT_EQ(game.prefs().getInt("PrivacyPolicySet"), 1);
        game.frames(29);
        EXPECT_TRUE(requests().empty());
        EXPECT_TRUE(panel().activeInHierarchy());  // left for the loading screen to cover
        game.frames(1);
        EXPECT_EQ(requests(), Requests{"MainScean"});
        game.finishLoading();
        EXPECT_EQ(game.scene(), "MainScean");
    }
}

TEST_F(StartUpTest, PlayerClickingEitherButtonPassesTheGate) {
    for (const auto& [button, consent] : {std::pair{"AcceptButton", 1}, {"DeclineButton", 0}}) {
        game.relaunch();
        game.store().values().clear();
        game.launch();
        game.click(button);
        EXPECT_EQ(game.store().values()["PrivacyPolicySet"], 1) << button;
        EXPECT_EQ(game.store().values()["PrivacyConsent"], consent) << button;
        game.step(0.5);
        EXPECT_EQ(requests(), Requests{"MainScean"}) << button;
    }
}

TEST_F(StartUpTest, HiddenPanelCannotBeClicked) {
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    game.click("AcceptButton");
    game.click("AcceptButton");
    game.step(0.5);
    EXPECT_EQ(requests(), Requests{"MainScean"});  // only the launch's own sequence
}

TEST_F(StartUpTest, LaterLaunchHidesThePanelAndLoadsTheMenu) {
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    EXPECT_FALSE(panel().activeInHierarchy());
    game.frames(29);
    EXPECT_TRUE(requests().empty());
    game.frames(1);
    EXPECT_EQ(requests(), Requests{"MainScean"});
}

TEST_F(StartUpTest, TheHalfSecondIsGameTime) {
    game.launch();
    // Let the ads start up first: their first loads set the time scale back to 1.
    game.rt().service<ads_sdk::AdsSdk>().waitForInitialization();
    game.frames(2);
    game.rt().clock().setScale(0.0f);
    gate().Accept();
    game.step(3.0);
    EXPECT_TRUE(requests().empty());
    game.rt().clock().setScale(1.0f);
    game.step(0.5);
    EXPECT_EQ(requests(), Requests{"MainScean"});
}

TEST_F(StartUpTest, EachPressRunsItsOwnSequenceAndTheMenuLoadsOnce) {
    game.launch();
    gate().Accept();
    game.step(0.2);
    gate().Decline();
    game.step(0.5);
    EXPECT_EQ(requests(), (Requests{"MainScean", "MainScean"}));
    game.finishLoading();
    EXPECT_EQ(game.scene(), "MainScean");
    EXPECT_EQ(game.rt().scenes().loadCount(), 2u);
}

TEST_F(StartUpTest, TheKeeperComesAlongToTheMenuAndTheGateDoesNot) {
    game.launch();
    gate().Accept();
    game.step(0.5);
    game.finishLoading();
    ASSERT_EQ(game.scene(), "MainScean");
    EXPECT_TRUE(game::gamemanager::instance);
    EXPECT_EQ(game.rt().findObjectOf<game::GameInitializer>(), nullptr);
    EXPECT_EQ(game.object("PrivacyPanel"), nullptr);
}

TEST_F(StartUpTest, EveryLaunchSendsFirstOpenWheneverTheCheckAnswers) {
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        game.relaunch();
        game.store().values()["PrivacyPolicySet"] = launch == 0 ? 0 : 1;
        game.launch();
        if (launch == 0) gate().Accept();
        game.step(0.5);
        game.finishLoading();
        ASSERT_EQ(game.scene(), "MainScean");
        // Whether the check came back before the menu or comes back now, it counts.
        auto& events = game.rt().service<event_analytics::EventAnalytics>();
        events.waitForBackgroundWork();
        game.frames(1);
        EXPECT_EQ(events.count("first_open"), 1u);
        EXPECT_EQ(game.log().count("Enabling data collection."), 1u);
    }
}

}  // namespace
