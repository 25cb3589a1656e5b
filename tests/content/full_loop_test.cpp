// The whole game, headless, as a player meets it: a fresh install answers the consent question,
// goes through the menu to City level 1, watches the boarding, drives (the autopilot stands in
// for the player's hands and watches the ads), wins, and goes on; Retry after a crash and after
// a win; the Hill mode opened with coins; a stored level number past the last level; the
// autopilot playing every City level, then Home and every Hill level, summed up per mode. The
// assertions are what a player or a service sees: scenes, panels, stored keys, events sent.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/autopilot.h"
#include "content/level_scene.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "services/event_analytics/event_analytics.h"
#include "services/progression_analytics/progression_analytics.h"
#include "support/headless_game.h"

namespace {

// Fixture whose helpers drive one headless game in simulated time. Stored keys go in before
// launch(), and each wait is counted in game seconds, not real ones.
class FullLoop : public support::GameTest {
  protected:
    // Installed before launch(). It takes over the driving only, so the tests that use it still
    // tap the menu buttons themselves.
    void withAutopilot() { game.rt().install<content::Autopilot>(game.rt()); }

    bool shown(std::string_view name) { return active(name) != nullptr; }
    engine::SceneObject* active(std::string_view name) {
        engine::SceneObject* found = nullptr;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            // A name alone is not enough: Level0 is tapped from both the City and the Hill level
            // panel. The first object that is active together with its parents wins, so a button
            // in a closed panel is passed over.
            if (!found && o.name == name && o.activeInHierarchy()) found = &o;
        });
        return found;
    }
    // Runs frames until `done` holds; false after `limit` seconds.
    bool until(const std::function<bool()>& done, double limit = 60.0) {
        // The condition is checked before each step, so one that already holds costs no game time.
        // It is not checked within a step, so a state that comes and goes inside 0.1 s can be
        // missed.
        for (double t = 0; t < limit; t += 0.1) {
            if (done()) return true;
            game.step(0.1);
        }
        // The last step may have made the condition true after the loop's final check.
        return done();
    }
    void tap(std::string_view name) {
        engine::SceneObject* o = active(name);
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_NE(o, nullptr) << name << " is not shown";
        game.tap(*o);
        // Gives the button half a second to act before the caller looks at the result.
        game.step(0.5);
    }
    // Launches with these stored keys, already past the consent question and the tutorial,
    // and opens the boarding scene as the level list would.
    void board(int mode, int level, int coins = 0) {
        // Written before launch(), so the game finds them when it starts. Mode 0 is City and 1 is
        // Hill; the level counts from zero, so board(0, 3) leads to CityLevel4.
        auto& values = game.store().values();
        values["PrivacyPolicySet"] = 1;
        values["Tutorial"] = 1;
        values["MoodName"] = mode;
        values["LevelNo"] = level;
        values["CoinValue"] = coins;
        game.launch();
        ASSERT_TRUE(until([&] { return game.scene() == "MainScean"; }));
        game.rt().scenes().load("TimeLineScean");
        game.frames(1);
    }
    // True for a win and for a crash alike, so the caller must still check which panel is shown.
    // False means that neither came within 600 game seconds.
    bool outcome() {
        return until([&] { return shown("WinPanel") || shown("WaterFall"); }, 600.0);
    }
    std::size_t events(std::string_view name) {
        return game.rt().service<event_analytics::EventAnalytics>().count(name);
    }
};

TEST_F(FullLoop, FreshInstallWinsTheFirstCityLevelAndBoardsTheNext) {
    withAutopilot();
    game.launch();
    ASSERT_TRUE(until([&] { return shown("AcceptButton"); }));
    tap("AcceptButton");
    // The scene's name can be right while the loading screen is still up, so both are awaited
    // before any tap.
    ASSERT_TRUE(
        until([&] { return game.scene() == "MainScean" && !game.loading().screen().shown; }));
    // The calendar may or may not open. Its close button can appear later than the card, and tap()
    // fails on a button that is not yet active.
    if (engine::SceneObject* calendar = active("DailyCalendar")) {
        ASSERT_TRUE(
            until([&] { return calendar->find("Layer/Card/CloseButton")->activeInHierarchy(); }));
        tap("CloseButton");
    }
    ASSERT_TRUE(shown("Tutorial")) << "a fresh install starts the menu's tutorial";
    tap("SkipButton");
    tap("PlayButton");
    ASSERT_TRUE(shown("GaragePanel"));
    tap("NextButton");
    ASSERT_TRUE(shown("ModePanel"));
    tap("CityButton");
    ASSERT_TRUE(shown("CityLevelsPanel"));
    tap("Level0");

    ASSERT_TRUE(until([&] { return game.scene() == "TimeLineScean"; }));
    EXPECT_TRUE(active("Train0")) << "the garage's first train boards";
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel1"; }, 30.0));
    ASSERT_TRUE(outcome());
    // outcome() also accepts a crash, so the win is asserted separately.
    ASSERT_TRUE(shown("WinPanel"));
    // The win has already moved the stored number from 0 to 1, which is the zero-based number of
    // CityLevel2.
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 1);
    EXPECT_EQ(game.prefs().getInt("OwnLevel1"), 1);
    EXPECT_EQ(game.prefs().getInt("UnlockLvlNumber"), 1);
    EXPECT_EQ(game.prefs().getInt("CoinValue"), 300);
    // Exactly one: an event sent twice for the same win fails here.
    EXPECT_EQ(events("level_complete"), 1u);
    const auto progression =
        game.rt().service<progression_analytics::ProgressionAnalytics>().progressionEvents();
    EXPECT_FALSE(progression.empty());

    // The next level goes through the boarding scene again, which picks CityLevel2 from the stored
    // number 1.
    tap("WinNextButton");
    ASSERT_TRUE(until([&] { return game.scene() == "TimeLineScean"; }));
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel2"; }, 30.0));
}

TEST_F(FullLoop, RetryAfterACrashReplaysTheLevel) {
    board(0, 3);
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel4"; }, 30.0));
    // Full throttle and no turn: the junction leads into the yard, where rocks lie on the line.
    game.rt().input().setKey(engine::Key::W, true);
    ASSERT_TRUE(outcome());
    // Released so that the replayed level does not begin with the throttle held.
    game.rt().input().setKey(engine::Key::W, false);
    ASSERT_TRUE(shown("WaterFall"));
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 3) << "a crash stores nothing";
    EXPECT_EQ(events("level_failed"), 1u);
    // LevelNo is still 3, so boarding again leads to the same CityLevel4.
    tap("LossRetryButton");
    ASSERT_TRUE(until([&] { return game.scene() == "TimeLineScean"; }));
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel4"; }, 30.0));
}

TEST_F(FullLoop, RetryAfterAWinStartsTheNextLevel) {
    withAutopilot();
    board(0, 4);
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel5"; }, 30.0));
    ASSERT_TRUE(outcome());
    ASSERT_TRUE(shown("WinPanel"));
    // The win raised LevelNo from 4 to 5, and the retry button boards whatever is stored:
    // CityLevel6, not the level just won.
    tap("WinRetryButton");
    ASSERT_TRUE(until([&] { return game.scene() == "CityLevel6"; }, 30.0));
}

TEST_F(FullLoop, HillModeOpenedWithCoinsAndAHillLevelWon) {
    withAutopilot();
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Tutorial"] = 1;
    // Enough to buy the Hill mode; the test does not depend on the exact price.
    values["CoinValue"] = 2000;
    game.launch();
    ASSERT_TRUE(
        until([&] { return game.scene() == "MainScean" && !game.loading().screen().shown; }));
    if (engine::SceneObject* calendar = active("DailyCalendar")) {
        ASSERT_TRUE(
            until([&] { return calendar->find("Layer/Card/CloseButton")->activeInHierarchy(); }));
        tap("CloseButton");
    }
    tap("PlayButton");
    tap("NextButton");
    tap("BuyModeButton");
    EXPECT_EQ(game.prefs().getInt("UnlockHillMode"), 1);
    tap("HillButton");
    ASSERT_TRUE(shown("HillLevelsPanel"));
    // Read after the purchase and before the level, so that the difference at the end is the win's
    // reward alone.
    const int coinsBefore = game.prefs().getInt("CoinValue");
    tap("Level0");
    ASSERT_TRUE(until([&] { return game.scene() == "HillLevel1"; }, 30.0));
    ASSERT_TRUE(outcome());
    ASSERT_TRUE(shown("WinPanel"));
    EXPECT_EQ(game.prefs().getInt("MoodName"), 1);
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 1);
    // Hill progress is stored under its own key; the City win is checked under UnlockLvlNumber.
    EXPECT_EQ(game.prefs().getInt("UnlockHillLvlNumber"), 1);
    EXPECT_EQ(game.prefs().getInt("CoinValue"), coinsBefore + 300);
}

TEST_F(FullLoop, LevelNumberPastTheLastLevelBoardsBackToTheMenu) {
    // Ten City levels are numbered 0 to 9, so 10 is the first number without a level.
    board(0, 10);
    ASSERT_TRUE(until([&] { return game.scene() == "MainScean"; }, 30.0));
    // The menu was also open before boarding, so this log line is the proof that the boarding
    // scene turned the player back.
    EXPECT_TRUE(
        game.log().contains("NeveMesh: \"LevelNo\" 10 names no City level; back to MainScean"));
}

TEST_F(FullLoop, BoardingSceneStartsByItselfAndItsTutorialButtonHidesIt) {
    board(0, 0);
    engine::SceneObject* tutorial = active("BoardingTutorial");
    EXPECT_EQ(tutorial, nullptr) << "the tutorial was passed";
    // The game is already running, so the key is changed through its prefs, and the scene is
    // loaded again to start with the new value.
    game.prefs().setInt("Tutorial", 0);
    game.rt().scenes().load("TimeLineScean");
    game.frames(2);
    ASSERT_TRUE(shown("BoardingTutorial"));
    EXPECT_TRUE(shown("DoorCamera"));
    tap("TutorialOkButton");
    EXPECT_FALSE(shown("BoardingTutorial"));
    // The 0.5 s inside tap(), this 1.0 s and the two frames after loading add up to just past 1.5
    // s.
    game.step(1.0);
    EXPECT_FALSE(shown("DoorCamera")) << "the passengers walk 1.5 s after the scene opened";
}

TEST_F(FullLoop, AutopilotGamePlaysFromAFreshInstall) {
    // launch() is not called in this test, so the prefs are tied to the test's store here, before
    // the run begins.
    game.rt().prefs().attach(game.store().backend());
    const auto result = content::runAutopilotGame(game.rt(), {.wins = 2, .gameSeconds = 900});
    EXPECT_EQ(result.wins, 2);
    EXPECT_EQ(result.losses, 0);
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 2);
    EXPECT_TRUE(game.log().contains("Autopilot: pressing AcceptButton"));
}

TEST_F(FullLoop, AutopilotGamePlaysEveryCityLevelThenTheHillModeAndSumsUpEachMode) {
    game.rt().prefs().attach(game.store().backend());
    // The goal of 100 wins is out of reach with 20 levels, so it cannot be what stops the run.
    const auto result = content::runAutopilotGame(game.rt(), {.wins = 100, .gameSeconds = 7200});
    EXPECT_EQ(result.city.wins, 10);
    EXPECT_EQ(result.hill.wins, 10);
    EXPECT_EQ(result.wins, 20) << "the run ends once every level is won";
    EXPECT_EQ(result.losses, result.city.losses + result.hill.losses);
    EXPECT_TRUE(game.log().contains("Autopilot: pressing WinHomeButton"));
    EXPECT_EQ(game.prefs().getInt("MoodName"), 1);
    // Crashes are allowed here, so their numbers are taken from the result; the wins are fixed at
    // ten per mode.
    EXPECT_TRUE(game.log().contains(fmt::format(
        "Autopilot: City 10 wins and {} crashes, Hill 10 wins and {} crashes; last scene {}",
        result.city.losses, result.hill.losses, result.lastScene)));
}

}  // namespace
