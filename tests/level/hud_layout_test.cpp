// The level HUD's own overlaps, at every screen shape: the slow-down message, through its
// pulse, stays clear of the countdown under the banner, and it leaves with the driving readouts
// when the win panel opens instead of standing over it; the objective panel stands under the
// banner's strip and clear of the readouts it would hide. (Controls against the ad views are
// checked for every scene in the content suite.)
#include "level_game.h"

namespace level_test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class SlowDownLayout : public LevelGame, public testing::WithParamInterface<Shape> {};

TEST_P(SlowDownLayout, SlowDownMessageStaysClearOfTheCountdownAndLeavesWithTheWin) {
    rt.screen() = {GetParam().width, GetParam().height};
    openLevel(content::LevelMode::City, 9);  // a countdown and a slow-down marker
    frames(2);
    const engine::Rect countdown = object("TimerText")->get<engine::UiRect>()->canvasRect();
    meet("SlowMassage");
    engine::SceneObject* message = object("SlowDownMassage");
    for (int frame = 0; frame < 3 * 60; ++frame) {
        rt.frame(kFrame);
        ASSERT_TRUE(message->activeInHierarchy());
        const engine::Rect both = message->get<engine::UiRect>()->canvasRect().intersect(countdown);
        ASSERT_FALSE(both.width() > 0 && both.height() > 0) << "at frame " << frame;
    }
    park();
    until([&] { return object("WinPanel")->activeInHierarchy(); });
    frames(1);
    ASSERT_TRUE(object("WinPanel")->activeInHierarchy());
    EXPECT_FALSE(message->activeInHierarchy());
}

class ObjectiveLayout : public LevelGame, public testing::WithParamInterface<Shape> {};

TEST_P(ObjectiveLayout, ObjectivePanelLeavesTheBannerAndTheReadoutsInView) {
    rt.screen() = {GetParam().width, GetParam().height};
    openLevel(content::LevelMode::City, 0);
    frames(2);
    engine::SceneObject* objective = object("ObjectivePanel");
    ASSERT_TRUE(objective->activeInHierarchy());
    const engine::Rect panel = objective->get<engine::UiRect>()->canvasRect();
    const engine::Rect underBanner = object("UnderBanner")->get<engine::UiRect>()->canvasRect();
    EXPECT_LE(panel.max.y, underBanner.max.y);
    for (const char* readout :
         {"SpeedBar", "SpeedText", "HeatBar", "HeatLabel", "CoinBox", "DistanceText"}) {
        const engine::Rect both =
            object(readout)->get<engine::UiRect>()->canvasRect().intersect(panel);
        EXPECT_FALSE(both.width() > 0 && both.height() > 0) << readout;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ObjectiveLayout,
                         testing::Values(Shape{"16x9", 1920, 1080}, Shape{"19_5x9", 2340, 1080},
                                         Shape{"4x3", 1440, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, SlowDownLayout,
                         testing::Values(Shape{"16x9", 1920, 1080}, Shape{"19_5x9", 2340, 1080},
                                         Shape{"4x3", 1440, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
