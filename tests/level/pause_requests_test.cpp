// Pausing as requests with reasons in a running level: the pause panel, a full-screen ad and a
// lost focus overlap, and the level stands still until the last request that counts there is
// released; an outcome met during a pause waits for the pause to end. A full-screen ad alone
// leaves a level running, as the level's HUD has always had the last word on its time.
#include "ads/GoogleAdMobController.h"
#include "level/INGameUIManager.h"
#include "level_game.h"
#include "shell/Pauses.h"

namespace level_test {
namespace {

class PauseRequests : public LevelGame {
  protected:
    // City level 4 under way, its interstitial loaded and no full-screen ad up.
    void runLevel() {
        prefs().setInt("LevelNo", 4);
        openLevel(content::LevelMode::City, 4);
        frames(2);
        step(2.0);
        while (sdk().closeEarly()) frames(1);
        step(0.5);
        ASSERT_EQ(sdk().onScreen(), nullptr);
    }
    game::GoogleAdMobController& ads() { return rt.service<game::GoogleAdMobController>(); }
    game::Pauses& pauses() { return rt.service<game::Pauses>(); }
    bool still() { return rt.clock().scale() == 0.0f; }
    // Whether game time moves over a few frames.
    bool timeMoves() {
        const double before = rt.clock().time();
        frames(3);
        return rt.clock().time() > before;
    }
};

TEST_F(PauseRequests, AnAdDuringThePauseLeavesTheLevelPausedWhenItCloses) {
    runLevel();
    click("PauseButton");  // the pause button asks for an interstitial too
    frames(2);
    ASSERT_NE(sdk().onScreen(), nullptr);
    EXPECT_TRUE(pauses().held(game::PauseReason::PausePanel));
    EXPECT_TRUE(pauses().held(game::PauseReason::FullScreenAd));
    EXPECT_TRUE(still());

    ASSERT_TRUE(sdk().closeEarly());
    frames(2);
    EXPECT_FALSE(pauses().held(game::PauseReason::FullScreenAd));
    EXPECT_TRUE(still()) << "the pause panel still holds the level";
    EXPECT_FALSE(timeMoves());

    click("ResumeButton");
    EXPECT_FALSE(still());
    EXPECT_TRUE(timeMoves());
}

TEST_F(PauseRequests, AnAdAloneLeavesTheLevelRunningAndResumeUnderAnAdRunsIt) {
    runLevel();
    ads().ShowInterstitial();
    frames(2);
    ASSERT_NE(sdk().onScreen(), nullptr);
    EXPECT_TRUE(ads().isPaused);
    EXPECT_TRUE(timeMoves());

    click("PauseButton");
    EXPECT_TRUE(still());
    click("ResumeButton");
    EXPECT_TRUE(timeMoves()) << "in a level the ad's request does not stop the time";
    ASSERT_TRUE(sdk().closeEarly());
    frames(2);
    EXPECT_FALSE(ads().isPaused);
    EXPECT_TRUE(timeMoves());
}

TEST_F(PauseRequests, FocusLostDuringAnAdPausesUntilThePlayerIsBackAndResumes) {
    runLevel();
    ads().ShowInterstitial();
    frames(2);
    ASSERT_NE(sdk().onScreen(), nullptr);
    rt.setFocused(false);
    frames(1);
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_TRUE(pauses().held(game::PauseReason::FocusLost));
    EXPECT_TRUE(still());

    ASSERT_TRUE(sdk().closeEarly());
    frames(2);
    EXPECT_TRUE(still()) << "the player is still away";

    // Resume while away: the lost focus still holds the level until the player is back.
    click("ResumeButton");
    EXPECT_FALSE(pauses().held(game::PauseReason::PausePanel));
    EXPECT_TRUE(still());
    rt.setFocused(true);
    frames(1);
    EXPECT_FALSE(pauses().held(game::PauseReason::FocusLost));
    EXPECT_FALSE(still());
    EXPECT_TRUE(timeMoves());
}

TEST_F(PauseRequests, AnOutcomeMetBeforeAPauseWaitsForItsEnd) {
    struct Case {
        const char* outcome;
        const char* panel;
        double panelAfter;  // game time from the outcome to its panel
    };
    for (const Case& c : {Case{"win", "WinPanel", 2.5}, Case{"crash", "WaterFall", 1.5}}) {
        SCOPED_TRACE(c.outcome);
        runLevel();
        if (std::string_view(c.outcome) == "win") {
            park();
            until([&] { return prefs().getInt("LevelNo") == 5; });
            rt.input().setKey(engine::Key::Space, false);
        } else {
            meet("Hurdel");
            frames(2);
        }
        const double decided = rt.clock().time();
        step(0.5);
        rt.setFocused(false);
        frames(1);
        ASSERT_TRUE(still());
        step(5.0);
        EXPECT_FALSE(shown(c.panel)) << "the outcome's panel waits while the level stands still";
        rt.setFocused(true);
        click("ResumeButton");
        const double panel = until([&] { return shown(c.panel); });
        EXPECT_TRUE(shown(c.panel));
        EXPECT_NEAR(panel - decided, c.panelAfter, 0.1);
    }
}

TEST_F(PauseRequests, LeavingAPausedLevelReleasesItsRequests) {
    runLevel();
    rt.setFocused(false);
    frames(1);
    ASSERT_TRUE(still());
    open("Custom");
    EXPECT_FALSE(pauses().held(game::PauseReason::PausePanel));
    EXPECT_FALSE(pauses().held(game::PauseReason::FocusLost));
    EXPECT_FALSE(pauses().levelRunning());
    EXPECT_FALSE(still());
    rt.setFocused(true);
}

}  // namespace
}  // namespace level_test
