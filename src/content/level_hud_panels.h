// The level HUD's panels, one builder each (level_hud_panels.cpp), each returning the parts
// that the HUD's components are bound to (level_hud.cpp). A panel's layout (sizes, positions,
// captions, colours) lives in its builder and nowhere else. Internal to the level builder; the
// parts point at objects of the scene being built.
#pragma once

#include <vector>

#include "content/level_scene.h"
#include "engine/ui.h"

namespace content {

// The level shows an adaptive banner along the top of the screen (about 15% of its height):
// everything anchored to the top edge is placed this far below it, then moved under the
// banner at any screen shape (keepUnderTopBanner).
inline constexpr float kHudBanner = 170.0f;

struct HudReadouts {
    engine::Slider* speedBar = nullptr;
    engine::Text* speedText = nullptr;
    engine::Slider* heatBar = nullptr;
    engine::Text* heatLabel = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* distanceText = nullptr;
    engine::Text* timerText = nullptr;  // only where the level has a countdown
    engine::Text* adTimerText = nullptr;
};
HudReadouts buildHudReadouts(engine::SceneObject& canvas, const LevelData& level);

struct DrivingControls {
    engine::Slider* lever = nullptr;
    engine::Button* throttleUp = nullptr;
    engine::Button* throttleDown = nullptr;
    engine::Button* brake = nullptr;
    engine::Button* horn = nullptr;
    engine::Button* camera = nullptr;
    engine::Button* pause = nullptr;
};
DrivingControls buildDrivingControls(engine::SceneObject& canvas);

// The pulsing "Slow down!" in the middle of the screen, hidden as built.
engine::Text& buildSlowDownMessage(engine::SceneObject& canvas);

// The turn choice's component, and where the level has a junction its two buttons, bound to
// it, with their messages and arrows (the levers of each side lie in the world).
std::vector<engine::Ref<engine::SceneObject>> buildTurnChoice(engine::Scene& scene,
                                                              engine::SceneObject& canvas,
                                                              const LevelData& level,
                                                              const LevelWorld& world);

struct ObjectivePanel {
    engine::SceneObject* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Button* ok = nullptr;
};
ObjectivePanel buildObjectivePanel(engine::SceneObject& canvas);

struct TutorialPanel {
    engine::SceneObject* panel = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> pages;
    engine::Button* next = nullptr;
};
TutorialPanel buildTutorialPanel(engine::SceneObject& canvas);

struct PausePanel {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* frame = nullptr;  // grows in from scale 0
    engine::Button* resume = nullptr;
    engine::Button* home = nullptr;
    engine::Button* retry = nullptr;
};
PausePanel buildPausePanel(engine::SceneObject& canvas);

struct OutcomePanel {
    engine::SceneObject* panel = nullptr;
    engine::Text* reward = nullptr;  // the win panel's only
    engine::Button* home = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* next = nullptr;  // the win panel's only
};
// The win panel with its stars, reward, stop distance and medium rectangle.
OutcomePanel buildWinPanel(LevelBuild& build, const LevelWorld& world, engine::SceneObject& canvas);
// The loss panel, "WaterFall", with its medium rectangle.
OutcomePanel buildLossPanel(engine::SceneObject& canvas);

}  // namespace content
