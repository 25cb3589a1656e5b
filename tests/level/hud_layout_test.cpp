// The level HUD's own overlaps, at every screen shape: the slow-down message, through its
// pulse, stays clear of the countdown under the banner, and it leaves with the driving readouts
// when the win panel opens instead of standing over it. (Controls against the ad views are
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

INSTANTIATE_TEST_SUITE_P(Shapes, SlowDownLayout,
                         testing::Values(Shape{"16x9", 1920, 1080}, Shape{"19_5x9", 2340, 1080},
                                         Shape{"4x3", 1440, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
