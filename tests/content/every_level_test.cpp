// Every shipped level loads into a playable scene and the autopilot wins it: the train stops
// wholly inside the platform, the win is stored and the win panel opens. Each level is played
// with the train its position in the garage suggests (level k with train k mod 6), so every
// train, spline and physics alike, drives some level to a stop.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "content/autopilot.h"
#include "content/level_scene.h"
#include "engine/collider.h"
#include "level/INGameUIManager.h"
#include "support/headless_game.h"

namespace {

struct Level {
    content::LevelMode mode;
    int index;
};

std::string name(const testing::TestParamInfo<Level>& info) {
    return content::levelSceneName(info.param.mode, info.param.index);
}

std::vector<Level> shippedLevels() {
    std::vector<Level> out;
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i) out.push_back({mode, i});
    return out;
}

class EveryLevel : public support::GameTest, public testing::WithParamInterface<Level> {};

TEST_P(EveryLevel, AutopilotWinsIt) {
    const Level level = GetParam();
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Player"] = level.index % 6;
    values["MoodName"] = static_cast<int>(level.mode);
    values["LevelNo"] = level.index;
    auto& pilot = game.rt().install<content::Autopilot>(game.rt());
    game.launch();
    game.rt().scenes().load(content::levelSceneName(level.mode, level.index));
    game.frames(2);
    ASSERT_TRUE(game.rt().findWithTag("TrainEngine")) << "the level scene was not built";

    engine::SceneObject* win = game.object("WinPanel");
    engine::SceneObject* loss = game.object("WaterFall");
    ASSERT_TRUE(win && loss);
    for (double t = 0; t < 900.0 && !win->activeInHierarchy() && !loss->activeInHierarchy(); t += 0.5) game.step(0.5);

    EXPECT_TRUE(win->activeInHierarchy());
    EXPECT_FALSE(loss->activeInHierarchy());
    EXPECT_TRUE(pilot.insidePlatform());
    engine::SceneObject* deer = game.object("Train" + std::to_string(level.index % 6))->find("Engine/Deer");
    ASSERT_TRUE(deer);
    const engine::Bounds zone = game.object("PlatformZone")->get<engine::BoxCollider>()->bounds();
    const engine::Bounds train = deer->get<engine::BoxCollider>()->bounds();
    EXPECT_TRUE(zone.contains(train.min) && zone.contains(train.max)) << "the engine sticks out of the platform";
    EXPECT_EQ(game.prefs().getInt("LevelNo"), level.index + 1);
    if (HasFailure())
        for (const auto& line : game.log().lines())
            if (line.starts_with("Autopilot")) std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, testing::ValuesIn(shippedLevels()), name);

}  // namespace
