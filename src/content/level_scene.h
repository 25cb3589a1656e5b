// The level scene builder: one City or Hill level file turned into a playable scene. In this
// order it makes the scene loader and the level starter (SignalManager, made first so that it
// hides the five trains not chosen before they are created), the rails, the world (ground,
// scenery, rails and sleepers, platform, pickups, obstacles, the six player trains), then hands
// a LevelBuild to the track-side builders (signals, crossings and other trains; cooling
// stations; the level's cameras), builds the HUD, bound to the trains and the cameras they
// made, and last the outcome's cameras (impact_view.h, win_view.h).
//
// A file that does not load is logged with the loader's error; the scene then holds only a
// scene loader that returns to "MainScean" on its first frame, so the game never starts a
// broken level.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_data.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"
#include "services/rail/track.h"
#include "services/rail/track_component.h"

namespace game {
class CollisionDetection;
class INGameUIManager;
class SignalManager;
}  // namespace game

namespace content {

// What the track-side builders get from the level builder. It lives for the duration of the
// build only; the references in it point at objects of the scene being built.
struct LevelBuild {
    engine::Scene& scene;
    const LevelData& level;
    // The level's rail network, on its own object ("Rails").
    rail::TrackComponent& rails;
    // The network's track index of every track id of the level file.
    std::map<std::string, rail::TrackIndex, std::less<>> tracks;
    // Lamp materials shared by every signal of the level.
    std::shared_ptr<engine::Material> redLamp, yellowLamp, greenLamp;
    // Filled by buildCameras: the level's switchable cameras in switch order (at least three
    // for SignalManager.Camers). The player's look point is found at run time by the tag
    // "LookPoint" on the active "Player" train, so nothing about the trains is passed here.
    std::vector<engine::Ref<engine::SceneObject>> cameras;
    // Filled by buildCameras: what the HUD's CAM button does (shows the next of the level's
    // four views).
    std::function<void()> nextCamera;

    // The world position `metres` along track `id` (and `offset` metres to its right).
    glm::vec3 pointOn(std::string_view id, float metres, float offset = 0.0f) const;
    glm::vec3 tangentOn(std::string_view id, float metres) const;
};

// Builds the scene of level `index` of `mode` from its shipped file.
void buildLevelScene(engine::Scene& scene, LevelMode mode, int index);
// Builds a level scene from an already loaded level (tests build edited levels with it).
void buildLevelScene(engine::Scene& scene, const LevelData& level);
// The scene name of a level: "CityLevel1" .. "CityLevel10", "HillLevel1" .. "HillLevel10".
std::string levelSceneName(LevelMode mode, int index);
// Adds the twenty level scenes to the build list, City 0..9 then Hill 0..9.
void addLevelScenes(engine::Runtime& rt);
// The colour of a level's ground (its grass), also the background of its menu picture.
glm::vec4 levelGroundColour(LevelMode mode);
// The light and air a level is driven in: noon without haze is the engine's default daylight;
// morning and evening bring the sun low from either side, warm the light and colour the sky's
// rim; haze thickens the fog and greys the distance.
engine::Environment levelEnvironment(const SkyData& sky);

// What the world part of the build hands to the HUD part. Internal to the level builder.
struct LevelWorld {
    // The six trains' "Player" roots in catalog order, and their train handlers.
    std::vector<engine::Ref<engine::SceneObject>> trains;
    std::vector<engine::Ref<game::CollisionDetection>> handlers;
    // Where the platform lies: track and metres along it.
    rail::TrackIndex platformTrack = 0;
    float platformFrom = 0.0f, platformTo = 0.0f;
    engine::Ref<engine::BoxCollider> platformZone;
    std::shared_ptr<engine::Material> sign;
    // The junction levers of the two turn sets (built hidden).
    engine::Ref<engine::SceneObject> leftLever, rightLever;
};
// The ground, scenery, rails, platform, pickups, obstacles and trains (level_world.cpp).
void buildLevelWorld(LevelBuild& build, LevelWorld& world);
// The level's landmarks (LevelData::landmarks), reaching down to the ground at `groundY`.
class ModelKit;
void buildLandmarks(LevelBuild& build, ModelKit& kit, float groundY);
// The HUD canvas and the level's game components, bound to the world and the cameras
// (level_hud.cpp); `starter` is the SignalManager made before the trains.
void buildLevelHud(LevelBuild& build, LevelWorld& world, game::SignalManager& starter);
// Moves the canvas's top-anchored children into a frame below the strip the top banner may
// cover at any screen shape; they were placed `placedBelow` units under the top edge
// (level_hud_layout.cpp).
void keepUnderTopBanner(engine::SceneObject& canvas, float placedBelow);
// The platform's line beside the turn buttons and the win panel's stop distance, added to the
// HUD canvas and its win panel (level_hud_route.cpp).
void buildRouteAndStopReadouts(LevelBuild& build, const LevelWorld& world,
                               engine::SceneObject& canvas, engine::SceneObject& winPanel);

// The pause panel's Next beside its Retry (level_pause_next.cpp).
void buildPauseNext(engine::SceneObject& frame, engine::SceneObject& retry,
                    game::INGameUIManager& hud);
// Cooling stations along the line of a level whose engine heats up fast (level_cooling.cpp).
void buildCoolingPoints(LevelBuild& build);
// Provided by the track-side builders (level_trackside.cpp, level_cameras.cpp).
void buildTrackside(LevelBuild& build);  // signals, crossings, other trains
void buildCameras(LevelBuild& build);    // the level's cameras (SignalManager.Camers)

}  // namespace content
