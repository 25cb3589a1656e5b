// The autopilot on single levels of the shipped game: it brings the train to a stop wholly
// inside the platform and the run is won, it takes the junction that leads to the platform,
// and it waits at a signal until the line is clear. Each test launches the headless game (so
// the long-lived objects exist), then opens one level scene directly.
#include "content/autopilot.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "content/level_scene.h"
#include "services/rail/spline_locomotive.h"
#include "support/headless_game.h"

namespace {

class AutopilotLevel : public support::GameTest {
  protected:
    content::Autopilot* pilot = nullptr;

    void open(content::LevelMode mode, int index, int player = 0) {
        game.store().values()["PrivacyPolicySet"] = 1;
        game.store().values()["Player"] = player;
        game.store().values()["MoodName"] = static_cast<int>(mode);
        game.store().values()["LevelNo"] = index;
        pilot = &game.rt().install<content::Autopilot>(game.rt());
        game.launch();
        game.rt().scenes().load(content::levelSceneName(mode, index));
        game.frames(2);
    }
    // Plays until the win or loss panel shows, at most `limit` seconds.
    bool playToOutcome(double limit = 600.0) {
        for (double t = 0; t < limit; t += 0.5) {
            game.step(0.5);
            if (shown("WinPanel") || shown("WaterFall")) return true;
        }
        return false;
    }
    bool shown(std::string_view name) const {
        engine::SceneObject* o = game.object(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(AutopilotLevel, WinsTheFirstCityLevel) {
    open(content::LevelMode::City, 0);
    ASSERT_TRUE(playToOutcome());
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_TRUE(pilot->insidePlatform());
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 1);
    EXPECT_TRUE(game.log().mentions("Autopilot: the run is won"));
    if (HasFailure())
        for (const auto& line : game.log().lines()) std::printf("%s\n", line.c_str());
}

TEST_F(AutopilotLevel, TakesTheJunctionThatLeadsToThePlatform) {
    // The junction starts set to the yard, where rocks lie on the line.
    open(content::LevelMode::City, 3, 2);
    ASSERT_TRUE(playToOutcome());
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_TRUE(game.log().mentions("Autopilot: turning right at the junction"));
}

TEST_F(AutopilotLevel, DrivesEveryTrainOfTheGarageToAWin) {
    for (int player = 0; player < 6; ++player) {
        SCOPED_TRACE(player);
        game.relaunch();
        open(content::LevelMode::Hill, 0, player);
        ASSERT_TRUE(playToOutcome());
        EXPECT_TRUE(shown("WinPanel"));
        EXPECT_TRUE(pilot->insidePlatform());
    }
}

TEST_F(AutopilotLevel, WaitsAtARedSignalUntilTheOtherTrainHasPassed) {
    // City level 6: the other train crosses the line just past the signal. Hold it back so it
    // is late: the autopilot must stop short of the signal and go on only once it clears.
    open(content::LevelMode::City, 6);
    engine::SceneObject* freight = game.object("NPCTrain_freight");
    ASSERT_NE(freight, nullptr);
    rail::SplineLocomotive* other = nullptr;
    for (engine::SceneObject* car : freight->children())
        if (auto* loco = car->get<rail::SplineLocomotive>()) other = loco;
    ASSERT_NE(other, nullptr);
    other->enginesOn = false;
    other->brake = 1.0f;
    other->setSpeed(0.0f);

    ASSERT_TRUE([&] {
        for (double t = 0; t < 300; t += 0.5) {
            game.step(0.5);
            if (game.log().mentions("Autopilot: waiting at the")) return true;
        }
        return false;
    }());
    game.step(15.0);  // the line stays held while the other train stands
    EXPECT_FALSE(shown("WaterFall"));
    EXPECT_FALSE(game.log().mentions("Autopilot: line clear"));

    other->enginesOn = true;
    other->brake = 0.0f;
    ASSERT_TRUE(playToOutcome());
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_TRUE(game.log().mentions("Autopilot: line clear"));
    if (HasFailure())
        for (const auto& line : game.log().lines()) std::printf("%s\n", line.c_str());
}

}  // namespace
