// The route and stop words of the HUD: the win panel says how far from the stop board the train
// came to rest, on flat and sloping platforms and on either side of the mark; where a level has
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
