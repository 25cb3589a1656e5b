// Every shipped level loads into a playable scene and the autopilot wins it with every train of
// the garage, spline and physics alike: the train stops wholly inside the platform, the win is
// stored and the win panel opens. And driving takes skill: a player who holds the throttle open
// from the start and never brakes wins no level with any train; the train runs through the
// platform (or into whatever the level puts in its way) and the run ends in a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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
    int train;
};

std::string name(const testing::TestParamInfo<Level>& info) {
    return content::levelSceneName(info.param.mode, info.param.index) + "Train" +
           std::to_string(info.param.train);
}

std::vector<Level> shippedLevels() {
    std::vector<Level> out;
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i)
            for (int train = 0; train < 6; ++train) out.push_back({mode, i, train});
    return out;
}

class EveryLevel : public support::GameTest, public testing::WithParamInterface<Level> {
  protected:
    // Opens the level with its train from a launched game and runs until an outcome panel
    // shows (or `seconds` of play have passed); `drive` runs before every half second.
    void play(const std::function<void()>& drive, double seconds) {
        const Level level = GetParam();
        auto& values = game.store().values();
        values["PrivacyPolicySet"] = 1;
        values["Player"] = level.train;
        values["MoodName"] = static_cast<int>(level.mode);
        values["LevelNo"] = level.index;
        game.launch();
        game.rt().scenes().load(content::levelSceneName(level.mode, level.index));
        game.frames(2);
        ASSERT_TRUE(game.rt().findWithTag("TrainEngine")) << "the level scene was not built";
        win = game.object("WinPanel");
        loss = game.object("WaterFall");
        ASSERT_TRUE(win && loss);
        for (double t = 0; t < seconds && !win->activeInHierarchy() && !loss->activeInHierarchy();
             t += 0.5) {
            drive();
            game.step(0.5);
        }
    }
    void printAutopilotLog() {
        for (const auto& line : game.log().lines())
            if (line.starts_with("Autopilot")) std::printf("%s\n", line.c_str());
    }
    engine::SceneObject* win = nullptr;
    engine::SceneObject* loss = nullptr;
};

TEST_P(EveryLevel, AutopilotWinsIt) {
    const Level level = GetParam();
    auto& pilot = game.rt().install<content::Autopilot>(game.rt());
    play([] {}, 900.0);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(win->activeInHierarchy());
    EXPECT_FALSE(loss->activeInHierarchy());
    EXPECT_TRUE(pilot.insidePlatform());
    engine::SceneObject* deer =
        game.object("Train" + std::to_string(level.train))->find("Engine/Deer");
    ASSERT_TRUE(deer);
    const engine::Bounds zone = game.object("PlatformZone")->get<engine::BoxCollider>()->bounds();
    const engine::Bounds train = deer->get<engine::BoxCollider>()->bounds();
    EXPECT_TRUE(zone.contains(train.min) && zone.contains(train.max))
        << "the engine sticks out of the platform";
    EXPECT_EQ(game.prefs().getInt("LevelNo"), level.index + 1);
    if (HasFailure()) printAutopilotLog();
}

TEST_P(EveryLevel, HoldingTheThrottleOpenWinsNothing) {
    const Level level = GetParam();
    play([this] { game.rt().input().setKey(engine::Key::W, true); }, 600.0);
    ASSERT_FALSE(HasFatalFailure());
    // Rolling on past the platform while the win is checked would still show the win panel a
    // few seconds later, so the run is watched a little past the crash.
    game.step(5.0);
    EXPECT_TRUE(loss->activeInHierarchy()) << "the run did not end in a crash";
    EXPECT_FALSE(win->activeInHierarchy());
    EXPECT_EQ(game.prefs().getInt("LevelNo"), level.index);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, testing::ValuesIn(shippedLevels()), name);

}  // namespace
