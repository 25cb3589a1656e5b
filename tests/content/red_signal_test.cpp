// Running a red costs the run: in every level with a signal, the other train that the red
// announces is timed so that a driver who goes on past the red, with any train of the garage,
// meets it where its line crosses ours and stops dead where the engine first touches it (the
// loss shown and reported once, however many wagons then touch it), while one who waits at the
// signal for green goes on behind it and wins.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/autopilot.h"
#include "content/level_data.h"
#include "content/level_scene.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "services/event_analytics/event_analytics.h"
#include "services/rail/locomotive.h"
#include "support/headless_game.h"

namespace {

struct Case {
    content::LevelMode mode;
    int index;
    int train;
};

std::vector<Case> signalLevels() {
    std::vector<Case> out;
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i) {
            const auto level = content::loadLevel(content::levelFile(mode, i));
            if (const auto* data = std::get_if<content::LevelData>(&level);
                data && !data->signals.empty())
                for (int train = 0; train < 6; ++train) out.push_back({mode, i, train});
        }
    return out;
}

std::string name(const testing::TestParamInfo<Case>& info) {
    return content::levelSceneName(info.param.mode, info.param.index) + "Train" +
           std::to_string(info.param.train);
}

struct Outcome {
    bool won = false, crashed = false;
    float stoppedAt = 0.0f;  // metres along the track where the engine came to rest
    float rolledOn = 0.0f;   // metres the engine moved after the crash
    int lossesReported = 0;  // "level_failed" events, once the other train has gone by
};

Outcome drive(const Case& c, bool runRed) {
    support::HeadlessGame game;
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Player"] = c.train;
    values["MoodName"] = static_cast<int>(c.mode);
    values["LevelNo"] = c.index;
    game.rt().install<content::Autopilot>(game.rt(),
                                          content::AutopilotSettings{.runRedSignals = runRed});
    game.launch();
    game.rt().scenes().load(content::levelSceneName(c.mode, c.index));
    game.frames(2);
    engine::SceneObject* win = game.object("WinPanel");
    engine::SceneObject* loss = game.object("WaterFall");
    engine::SceneObject* engine = game.rt().findWithTag("TrainEngine");
    if (!win || !loss || !engine) return {};
    const auto* loco = engine->get<rail::Locomotive>();
    const auto* handler = engine->get<game::CollisionDetection>();
    std::optional<float> crashedAt;
    for (double t = 0; t < 900.0 && !win->activeInHierarchy() && !loss->activeInHierarchy();
         t += support::HeadlessGame::kFrame) {
        game.frames(1);
        if (!crashedAt && !handler->Win) crashedAt = loco->distanceTravelled();
    }
    const Outcome outcome{win->activeInHierarchy(), loss->activeInHierarchy(),
                          loco->trackPosition().distance,
                          crashedAt ? loco->distanceTravelled() - *crashedAt : 0.0f};
    game.step(20.0);  // the rest of the other train runs past the engine that stopped on its line
    int losses = 0;
    for (const auto& e : game.rt().service<event_analytics::EventAnalytics>().sent())
        losses += e.name == "level_failed";
    return {outcome.won, outcome.crashed, outcome.stoppedAt, outcome.rolledOn, losses};
}

class RedSignal : public testing::TestWithParam<Case> {};

TEST_P(RedSignal, RunningItMeetsTheOtherTrainWaitingForGreenWins) {
    const Case c = GetParam();
    const auto level =
        std::get<content::LevelData>(content::loadLevel(content::levelFile(c.mode, c.index)));
    const float post = level.signals.front().place.at;

    const Outcome ran = drive(c, true);
    EXPECT_TRUE(ran.crashed) << "running the red went unpunished";
    EXPECT_FALSE(ran.won);
    // Met at the crossing line just past the signal, not at the end of the track.
    EXPECT_GT(ran.stoppedAt, post);
    EXPECT_LT(ran.stoppedAt, post + 150.0f);
    EXPECT_LT(ran.rolledOn, 0.5f) << "the engine ran on through what it hit";
    EXPECT_EQ(ran.lossesReported, 1);

    const Outcome waited = drive(c, false);
    EXPECT_TRUE(waited.won);
    EXPECT_FALSE(waited.crashed);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RedSignal, testing::ValuesIn(signalLevels()), name);

}  // namespace
