// The light of a level: noon without haze is exactly the engine's default daylight, the shipped
// levels are driven at every time of day in both modes and in haze on some Hill levels, and
// what a level file asks for is what the loaded level scene holds.
#include <gtest/gtest.h>

#include <set>

#include "content/level_scene.h"
#include "support/headless_game.h"

namespace {

using content::LevelMode;
using content::TimeOfDay;

void expectSame(const engine::Environment& a, const engine::Environment& b) {
    EXPECT_EQ(a.sunDirection, b.sunDirection);
    EXPECT_EQ(a.sunColor, b.sunColor);
    EXPECT_EQ(a.skyAmbient, b.skyAmbient);
    EXPECT_EQ(a.groundAmbient, b.groundAmbient);
    EXPECT_EQ(a.zenith, b.zenith);
    EXPECT_EQ(a.horizon, b.horizon);
    EXPECT_EQ(a.groundHaze, b.groundHaze);
    EXPECT_EQ(a.fogDensity, b.fogDensity);
}

TEST(LevelLight, ClearNoonIsTheDefaultDaylight) {
    expectSame(content::levelEnvironment({}), engine::Environment{});
}

TEST(LevelLight, MorningAndEveningSunsAreLowOnOppositeSidesAndHazeShortensTheView) {
    const engine::Environment morning = content::levelEnvironment({TimeOfDay::Morning, 0.0f});
    const engine::Environment evening = content::levelEnvironment({TimeOfDay::Evening, 0.0f});
    const engine::Environment noon = content::levelEnvironment({});
    EXPECT_LT(morning.sunDirection.y, noon.sunDirection.y);
    EXPECT_LT(evening.sunDirection.y, noon.sunDirection.y);
    EXPECT_LT(glm::dot(morning.sunDirection, evening.sunDirection), 0.0f);
    EXPECT_NEAR(glm::length(morning.sunDirection), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(evening.sunDirection), 1.0f, 1e-5f);
    for (TimeOfDay time : {TimeOfDay::Morning, TimeOfDay::Noon, TimeOfDay::Evening}) {
        const engine::Environment clear = content::levelEnvironment({time, 0.0f});
        const engine::Environment hazy = content::levelEnvironment({time, 0.6f});
        EXPECT_GT(hazy.fogDensity, clear.fogDensity);
        // The fog's reach, sqrt(ln 512) / density, stays past 300 m: the approach to a
        // platform is still in view.
        EXPECT_LT(hazy.fogDensity, 0.008f);
    }
}

TEST(LevelLight, TheShippedLevelsCoverEveryTimeOfDayAndSomeHillLevelsAreHazy) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill}) {
        std::set<TimeOfDay> times;
        int hazy = 0;
        for (int i = 0; i < 10; ++i) {
            auto result = content::loadLevel(content::levelFile(mode, i));
            ASSERT_TRUE(std::holds_alternative<content::LevelData>(result));
            const auto& sky = std::get<content::LevelData>(result).sky;
            times.insert(sky.time);
            if (sky.haze > 0.0f) ++hazy;
        }
        EXPECT_EQ(times.size(), 3u);
        if (mode == LevelMode::Hill) {
            EXPECT_GE(hazy, 2);
        }
    }
}

TEST(LevelLight, TheLevelSceneHoldsItsFilesLightAndTheMenuTheDefault) {
    support::HeadlessGame game;
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    auto result = content::loadLevel(content::levelFile(LevelMode::Hill, 3));
    ASSERT_TRUE(std::holds_alternative<content::LevelData>(result));
    const content::SkyData sky = std::get<content::LevelData>(result).sky;
    ASSERT_NE(sky.time, TimeOfDay::Noon);
    game.rt().scenes().load(content::levelSceneName(LevelMode::Hill, 3));
    game.frames(2);
    ASSERT_TRUE(game.rt().findWithTag("TrainEngine")) << "the level scene was not built";
    expectSame(game.rt().scenes().environment(), content::levelEnvironment(sky));
    game.rt().scenes().load("MainScean");
    game.frames(2);
    expectSame(game.rt().scenes().environment(), engine::Environment{});
}

}  // namespace
