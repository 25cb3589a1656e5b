// The route and stop words of the HUD: the win panel says how far from the stop board the train
// came to rest, on flat and sloping platforms and on either side of the mark, and keeps each
// level's best stop under a key of its own across runs; where a level has
// a junction the turn buttons say which line each takes and the HUD names the platform's line.
#include "level/StopMarkText.h"

#include "level_game.h"

namespace level_test {
namespace {

using content::LevelMode;

struct Stop {
    LevelMode mode;
    int level;
    float offset;
    const char* text;
};

class StopMark : public LevelGame, public testing::WithParamInterface<Stop> {};

TEST_P(StopMark, WinPanelSaysHowFarFromTheMarkTheTrainStopped) {
    const Stop stop = GetParam();
    openLevel(stop.mode, stop.level);
    frames(2);
    park(stop.offset);
    step(1.5 + 2.5 + 0.2);
    ASSERT_TRUE(object("WinPanel")->activeInHierarchy());
    EXPECT_EQ(object("StopMarkText")->get<engine::Text>()->text, stop.text);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, StopMark,
    testing::Values(Stop{LevelMode::City, 0, 1.8f, "Stopped 1.8 m from the mark"},
                    Stop{LevelMode::City, 0, -2.5f, "Stopped 2.5 m from the mark"},
                    Stop{LevelMode::City, 3, 0.0f, "Stopped 0.0 m from the mark"},
                    Stop{LevelMode::Hill, 4, -3.2f, "Stopped 3.2 m from the mark"}));

// Runs won one after another on two levels: each stop line says how it stands against that
// level's best, and the best kept is the smallest, level by level.
TEST_F(LevelGame, EachLevelKeepsItsBestStop) {
    prefs().setInt("BestStopHill4", -7);  // not a distance: as if never won
    struct Run {
        LevelMode mode;
        int level;
        float offset;
        const char* best;
        int kept;  // tenths of a metre
    };
    const Run runs[] = {{LevelMode::City, 0, 1.8f, "New best!", 18},
                        {LevelMode::City, 0, -2.5f, "Best 1.8 m", 18},
                        {LevelMode::Hill, 4, 3.2f, "New best!", 32},
                        {LevelMode::City, 0, 1.84f, "Best 1.8 m", 18},
                        {LevelMode::City, 0, -0.4f, "New best! (was 1.8 m)", 4}};
    for (const Run& run : runs) {
        openLevel(run.mode, run.level);
        frames(2);
        park(run.offset);
        step(1.5 + 2.5 + 0.2);
        ASSERT_TRUE(object("WinPanel")->activeInHierarchy());
        // The panel shown again in the same run does not count the stop twice.
        object("WinPanel")->setActive(false);
        object("WinPanel")->setActive(true);
        EXPECT_EQ(object("BestStopText")->get<engine::Text>()->text, run.best) << run.offset;
        const std::string key = run.mode == LevelMode::City ? "BestStopCity0" : "BestStopHill4";
        EXPECT_EQ(prefs().getInt(key), run.kept) << run.offset;
    }
    EXPECT_FALSE(prefs().hasKey("BestStopCity1"));
}

using RouteWords = LevelGame;

TEST_F(RouteWords, TurnButtonsAndTheHudNameTheLines) {
    openLevel(LevelMode::City, 3);  // the platform lies on the junction's right-hand line
    frames(2);
    EXPECT_EQ(object("LeftTurnButton")->find("Text")->get<engine::Text>()->text, "Left line");
    EXPECT_EQ(object("RightTurnButton")->find("Text")->get<engine::Text>()->text, "Right line");
    engine::SceneObject* line = object("PlatformLineText");
    ASSERT_TRUE(line && line->activeInHierarchy());
    EXPECT_EQ(line->get<engine::Text>()->text, "Platform on the Right line");
    click("RightTurnButton");
    EXPECT_EQ(object("RightText")->get<engine::Text>()->text, "Right line set");
    EXPECT_TRUE(object("RightText")->activeInHierarchy());
}

TEST_F(RouteWords, NoLineIsNamedWithoutAJunction) {
    openLevel(LevelMode::City, 0);
    frames(2);
    EXPECT_EQ(object("PlatformLineText"), nullptr);
    EXPECT_EQ(object("LeftTurnButton"), nullptr);
}

}  // namespace
}  // namespace level_test
