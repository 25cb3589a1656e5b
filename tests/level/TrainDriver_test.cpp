// The driver's keyboard and the end of a run: Escape pauses and resumes the level through the
// HUD, and does nothing once the win or loss panel shows; that panel hides the driving controls
// and closes the objective and tutorial panels still open. City level 3 is used because it has
// a junction, so its HUD carries the two turn buttons too.
#include <functional>

#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

class Driver : public LevelGame {
protected:
    game::INGameUIManager& hud() { return *rt.findObjectOf<game::INGameUIManager>(); }
    void pressEscape() {
        rt.input().setKey(engine::Key::Escape, true);
        rt.frame(kFrame);
        rt.input().setKey(engine::Key::Escape, false);
        rt.frame(kFrame);
    }
    void start() {
        openLevel(content::LevelMode::City, 3);
        frames(2);
    }
};

TEST_F(Driver, EscapePausesAndEscapeAgainResumes) {
    start();
    pressEscape();
    EXPECT_TRUE(hud().paused());
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_FLOAT_EQ(rt.clock().scale(), 0.0f);

    pressEscape();
    EXPECT_FALSE(hud().paused());
    EXPECT_FLOAT_EQ(rt.clock().scale(), 1.0f);
    step(0.3);
    EXPECT_FALSE(shown("PausePanel"));
}

TEST_F(Driver, EscapeDoesNothingOnceTheLossPanelShows) {
    start();
    meet("Hurdel");
    step(1.6);
    ASSERT_TRUE(shown("WaterFall"));
    pressEscape();
    EXPECT_FALSE(hud().paused());
    EXPECT_FALSE(shown("PausePanel"));
}

TEST_F(Driver, OutcomePanelHidesTheDrivingControlsAndOpenPanels) {
    const char* hidden[] = {"ThrottleLever", "ThrottleUpButton", "ThrottleDownButton", "BrakeButton",
                            "HornButton",    "CameraButton",     "PauseButton",        "LeftTurnButton",
                            "RightTurnButton", "ObjectivePanel", "TutorialPanel"};
    const std::pair<const char*, std::function<void()>> outcomes[] = {
        {"WinPanel", [this] { park(); }},
        {"WaterFall", [this] { meet("Hurdel"); }},
    };
    for (const auto& [panel, reach] : outcomes) {
        start();
        for (const char* name : hidden) EXPECT_TRUE(shown(name)) << panel << " before: " << name;
        reach();
        until([&, name = panel] { return shown(name); });
        frames(1);
        rt.input().setKey(engine::Key::Space, false);
        ASSERT_TRUE(shown(panel));
        for (const char* name : hidden) EXPECT_FALSE(shown(name)) << panel << ": " << name;
        EXPECT_TRUE(shown("SpeedText")) << panel;
    }
}

}  // namespace
}  // namespace level_test
