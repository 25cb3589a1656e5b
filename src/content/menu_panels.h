// The main menu's panels, one builder each, each returning the parts that the menu's components
// and bindings use (main_menu_scene.cpp). A panel's layout (its sizes, positions, captions and
// colours) lives in its builder and nowhere else; the builders make objects and the few
// components that belong to one panel alone (a list's centring, an ad entry's level memory, the
// driving-aid switches), never the menu's managers. The parts point at objects of the scene
// being built and are meant for the duration of the build.
//
//   menu_garage.cpp        the 3D garage (hall, six models, viewpoints, camera) and its panel
//   menu_start_panel.cpp   the start panel and the row that is always there (back, coins)
//   menu_level_panels.cpp  the mode choice and the two level lists
//   menu_cards.cpp         the settings, exit, reward, multiplier-bar and wheel cards
//   menu_tutorial.cpp      the first-run tutorial, on a canvas of its own
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "content/level_data.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {
class ScrollRectEnsureVisible;
}

namespace content {

inline constexpr float kModelBackZ = -152.0f;  // where TrainUIManager slides models back to
inline constexpr int kLevelsPerMode = 10;

struct Garage {
    engine::SceneObject* view = nullptr;  // the camera rig the carousel moves
    std::vector<engine::Ref<engine::SceneObject>> points, models;
};
// The hall with `trains` models in a row and a viewpoint in front of each.
Garage buildGarage(engine::Scene& scene, int trains);

struct GaragePanel {
    engine::SceneObject* panel = nullptr;
    // Speed, brake and acceleration: the bar, its number, its caption.
    std::array<engine::Slider*, 3> ratingBars{};
    std::array<engine::Text*, 3> ratingTexts{};
    std::vector<engine::Ref<engine::SceneObject>> ratingLabels;
    engine::Button* previous = nullptr;
    engine::Button* nextTrain = nullptr;
    engine::Button* select = nullptr;
    engine::SceneObject* selected = nullptr;  // the badge that stands where SELECT does
    engine::Button* buy = nullptr;
    engine::Text* price = nullptr;
    engine::Button* trainAds = nullptr;
    engine::SceneObject* trainAdIcon = nullptr;
    engine::Text* adsLeft = nullptr;
    engine::Button* next = nullptr;  // on to the mode choice
    engine::Button* home = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> dots;  // one per train
};
GaragePanel buildGaragePanel(engine::SceneObject& canvas, int trains);

struct StartPanel {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* titleCard = nullptr;
    engine::Button* play = nullptr;
    engine::SceneObject* shine = nullptr;  // sweeps across PLAY towards shineEnd
    engine::SceneObject* shineEnd = nullptr;
    engine::Button* freeCoins = nullptr;
    engine::Button* bonus = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* rate = nullptr;
    engine::Button* moreGames = nullptr;
};
StartPanel buildStartPanel(engine::SceneObject& canvas);

// Drawn over every panel: the back button and the coin balance.
struct TopRow {
    engine::Button* back = nullptr;
    engine::SceneObject* coinBadge = nullptr;
    engine::Text* balance = nullptr;
};
TopRow buildTopRow(engine::SceneObject& canvas);

struct ModePanel {
    engine::SceneObject* panel = nullptr;
    engine::Button* city = nullptr;
    engine::Button* hill = nullptr;
    engine::Button* buyHill = nullptr;
    engine::Text* hillPrice = nullptr;
    engine::Button* hillAd = nullptr;
};
ModePanel buildModePanel(engine::SceneObject& canvas);

struct LevelList {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* entries = nullptr;    // level entry k: button, label, "Lock", highlight
    engine::SceneObject* adEntries = nullptr;  // ad entry k: "LevelADButton", "Train"
    game::ScrollRectEnsureVisible* centring = nullptr;
};
LevelList buildLevelListPanel(engine::SceneObject& canvas, LevelMode mode);

struct SettingsCard {
    engine::SceneObject* panel = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* sound = nullptr;
    std::vector<engine::Button*> graphicsButtons;  // low, medium, high
    std::vector<engine::Ref<engine::SceneObject>> graphicsMarkers;
    engine::Button* close = nullptr;
};
SettingsCard buildSettingsCard(engine::SceneObject& canvas);

struct ExitCard {
    engine::SceneObject* panel = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
};
ExitCard buildExitCard(engine::SceneObject& canvas);

// The card that announces a payout; its OK closes it.
struct RewardCard {
    engine::SceneObject* panel = nullptr;
    engine::Text* message = nullptr;
    engine::Button* ok = nullptr;
};
RewardCard buildRewardCard(engine::SceneObject& canvas);

// The multiplier bar: zones named by their multiplier, a sweeping needle, the claim, and the
// payout that replaces the bar. Its CLOSE hides it.
struct MultiplierBar {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* oldBar = nullptr;
    engine::SceneObject* needle = nullptr;
    engine::Button* claim = nullptr;
    engine::SceneObject* newBar = nullptr;
    engine::Text* coins = nullptr;
    engine::Button* close = nullptr;
};
MultiplierBar buildMultiplierBar(engine::SceneObject& canvas);

// The lucky wheel's card; `open` shows it on a fresh wheel. Its CLOSE hides it.
struct WheelCard {
    engine::SceneObject* panel = nullptr;
    engine::Button* close = nullptr;
    std::function<void()> open;
};
WheelCard buildWheelCard(engine::SceneObject& canvas);

struct TutorialCards {
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* tutorial = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> steps;  // shown one at a time
    engine::Button* gotIt = nullptr;                      // on the third step
    engine::Button* letsGo = nullptr;                     // on the last step
    engine::Button* ok = nullptr;
    engine::Button* skip = nullptr;
};
TutorialCards buildTutorial(engine::Scene& scene);

}  // namespace content
