// The level scene as a player meets it: what a fresh level start shows and reports, a drive
// from the spawn to a stop inside the platform by a simple controller through the keyboard,
// every shipped level building, and a level file that does not load.
#include <algorithm>
#include <cmath>

#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "level/TrainDriver.h"
#include "level_game.h"

namespace level_test {
namespace {

using content::LevelMode;
using progression_analytics::ProgressionStatus;

class LevelScene : public LevelGame {};

TEST_F(LevelScene, FreshInstallStartsCityLevelZeroWithTrainZero) {
    openLevel(LevelMode::City, 0);
    frames(1);
    EXPECT_TRUE(shown("Train0"));
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(shown("Train" + std::to_string(i))) << i;
    EXPECT_TRUE(shown("TutorialPanel"));
    EXPECT_TRUE(shown("ObjectivePanel"));
    EXPECT_EQ(object("ObjectiveText")->get<engine::Text>()->text,
              "Collect coins and boost your energy");
    const auto started = progression().progressionEvents();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0],
              (progression_analytics::ProgressionEvent{ProgressionStatus::Start, {"", "Level 0"}}));
    bool topBanner = false;
    for (const auto& r : sdk().requests()) topBanner |= r.position == ads_sdk::AdPosition::Top;
    EXPECT_TRUE(topBanner);
    EXPECT_FLOAT_EQ(object("SpeedBar")->get<engine::Slider>()->maxValue(), 80.0f);
}

TEST_F(LevelScene, DrivenFromSpawnToAStopInsideThePlatformWins) {
    openLevel(LevelMode::City, 0);
    frames(1);
    auto* driver = object("TrainDriver")->get<game::TrainDriver>();
    const rail::Locomotive* loco = driver->locomotive();
    ASSERT_NE(loco, nullptr);
    engine::Input& in = rt.input();
    // Full throttle until the full service brake would stop the engine 0.8 m inside the near end
    // of the stretch where the whole engine stands in the platform zone, then brake to a stand;
    // the readout and the rail service's braking curve are all it uses. Stopping that close to
    // the near end halts the train before the platform check's 1.5 s are up.
    const float window = 0.5f * (driver->platformTo - driver->platformFrom - loco->engineLength);
    bool stopped = false, brake = false;
    for (int frame = 0; frame < 60 * 240 && !stopped; ++frame) {
        const float ahead = driver->distanceToPlatform().value_or(0.0f) - (window - 0.8f);
        brake = brake || loco->brakingDistance(loco->speed(), 1.0f) >= ahead;
        in.setKey(engine::Key::W, !brake);
        in.setKey(engine::Key::Space, brake);
        rt.frame(kFrame);
        stopped = brake && loco->speed() == 0.0f;
    }
    EXPECT_EQ(prefs().getInt("LevelNo"), 0);  // stopped first, won after
    step(2.0);
    in.setKey(engine::Key::Space, false);
    EXPECT_TRUE(stopped);
    EXPECT_GT(loco->distanceTravelled(), 1200.0f);
    EXPECT_LE(std::abs(*driver->distanceToPlatform()), window);
    EXPECT_EQ(object("DistanceText")->get<engine::Text>()->text, "At platform");
    EXPECT_EQ(prefs().getInt("LevelNo"), 1);
    EXPECT_EQ(prefs().getInt("CoinValue"), 300);
    step(2.6);
    EXPECT_TRUE(shown("WinPanel"));
}

TEST_F(LevelScene, EveryShippedLevelBuildsWithSixTrainsAndItsPlatform) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill}) {
        for (int i = 0; i < game::kLevelsPerMode; ++i) {
            const std::string name = content::levelSceneName(mode, i);
            prefs().setInt("Player", i % 6);
            open(name);
            frames(2);
            ASSERT_EQ(rt.scenes().currentName(), name);
            EXPECT_EQ(rt.findAllWithTag("Player").size(), 1u) << name;
            EXPECT_TRUE(shown("Train" + std::to_string(i % 6))) << name;
            EXPECT_NE(object("PlatformZone"), nullptr) << name;
            EXPECT_GE(rt.findAllWithTag("EndMaxPoint").size(), 1u) << name;
            EXPECT_TRUE(game::CollisionDetection::Instance) << name;
        }
    }
    EXPECT_FALSE(rt.log().mentions("could not be built"));
}

TEST_F(LevelScene, LevelFileThatDoesNotLoadReturnsToTheMenu) {
    custom = [](engine::Scene& s) { content::buildLevelScene(s, LevelMode::City, 42); };
    open("Custom");
    frames(2);
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
    EXPECT_TRUE(rt.log().mentions("city_42.json"));
    EXPECT_TRUE(rt.log().mentions("could not be built: back to MainScean"));
}

// A level is a scene of its own: on a runtime with the game's services installed it opens as
// the first scene, nothing of the start-up scene having run, and its win reaches the keeper and
// the analytics. Without the long-lived objects installed it still runs, and each missing one
// is named once in the log.
TEST(LevelOnItsOwn, OpensAsTheFirstSceneAndItsWinReachesTheServices) {
    struct Case {
        const char* what;
        bool installed;
    };
    for (const Case& c : {Case{"installed", true}, Case{"long-lived objects missing", false}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime rt;
        if (c.installed) {
            content::installServices(rt, content::Options{.qa = true, .dataFolder = std::nullopt});
        } else {
            rt.install<scene_loader::SceneLoading>(rt);
            rt.install<ads_sdk::AdsSdk>(rt, ads_sdk::Settings{});
            rt.install<event_analytics::EventAnalytics>(rt, std::nullopt);
            rt.install<progression_analytics::ProgressionAnalytics>(
                rt, progression_analytics::Settings{}, std::nullopt);
        }
        content::addScenes(rt);
        rt.prefs().setInt("LevelNo", 2);
        rt.scenes().load(content::levelSceneName(LevelMode::City, 2));
        rt.frame(1.0f / 60.0f);
        rt.service<ads_sdk::AdsSdk>().waitForInitialization();
        rt.advance(1.0);
        ASSERT_EQ(rt.scenes().currentName(), content::levelSceneName(LevelMode::City, 2));
        EXPECT_GT(rt.clock().time(), 0.9);

        rt.findObjectOf<game::CollisionDetection>()->WinFunction();
        rt.advance(0.1);
        EXPECT_EQ(rt.prefs().getInt("LevelNo"), 3);
        const auto& events = rt.service<event_analytics::EventAnalytics>().sent();
        const bool reported = std::any_of(events.begin(), events.end(),
                                          [](const auto& e) { return e.name == "level_complete"; });
        EXPECT_EQ(rt.prefs().getInt("OwnLevel3"), c.installed ? 1 : 0);
        EXPECT_EQ(reported, c.installed);
        for (const char* missing :
             {"The ad controller (GoogleAdMobController)", "The analytics wrapper (FBAnalytics)",
              "The progress keeper (gamemanager)", "The time scale's owner (Pauses)"})
            EXPECT_EQ(rt.log().count(std::string(missing) +
                                     " is not installed: what needs it does nothing without it"),
                      c.installed ? 0u : 1u)
                << missing;
    }
}

}  // namespace
}  // namespace level_test
