// The driver's keyboard and the end of a run: Escape pauses and resumes the level through the
// HUD, and does nothing once the win or loss panel shows; that panel hides the driving controls
// and closes the objective and tutorial panels still open; the speed readout shows a train
// rolling back with a minus sign; no train moves, on any level, before the player first opens
// the throttle. City level 3 is used because it has a junction, so its HUD
// carries the two turn buttons too.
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
    const char* hidden[] = {"ThrottleLever",  "ThrottleUpButton", "ThrottleDownButton",
                            "BrakeButton",    "HornButton",       "CameraButton",
                            "PauseButton",    "LeftTurnButton",   "RightTurnButton",
                            "ObjectivePanel", "TutorialPanel",    "SpeedBar",
                            "SpeedText",      "HeatBar",          "HeatLabel"};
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
        EXPECT_TRUE(shown("CoinBox")) << panel << ": the balance stays";
    }
}

TEST_F(Driver, SpeedReadoutShowsRollingBackAsNegative) {
    struct Case {
        float kmh;
        const char* shown;
    };
    start();
    for (const Case c : {Case{5.0f, "5 km/h"}, Case{-5.0f, "-5 km/h"}, Case{-42.0f, "-42 km/h"},
                         Case{-0.3f, "0 km/h"}, Case{0.0f, "0 km/h"}}) {
        SCOPED_TRACE(c.kmh);
        loco().setSpeed(c.kmh / 3.6f);
        frames(1);
        EXPECT_EQ(object("SpeedText")->get<engine::Text>()->text, c.shown);
    }
}

// A train starting on a gradient would roll away while the objective panel is still open: the
// brake is held until the lever first opens, and the throttle then moves the train forward.
TEST_F(Driver, NoTrainMovesBeforeThePlayerOpensTheThrottle) {
    for (content::LevelMode mode : {content::LevelMode::City, content::LevelMode::Hill}) {
        for (int index = 0; index < game::kLevelsPerMode; ++index) {
            SCOPED_TRACE(::testing::Message() << content::levelSceneName(mode, index));
            openLevel(mode, index);
            frames(2);
            step(10.0);
            EXPECT_EQ(loco().distanceTravelled(), 0.0f);
            EXPECT_EQ(loco().speed(), 0.0f);
            rt.input().setKey(engine::Key::W, true);
            step(4.0);
            rt.input().setKey(engine::Key::W, false);
            EXPECT_GT(loco().speed(), 0.0f);
        }
    }
}

}  // namespace
}  // namespace level_test
