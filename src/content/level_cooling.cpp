// Cooling stations along the line of a level whose engine heats up faster than usual (a
// "heatRate" above the default): a glowing blue beacon over the rails with a CoolingPoint
// trigger below it, every 160 m of the way from the start to the platform. Stations that
// would stand within 40 m of a diamond are left out, since a diamond cools the engine too.
#include "content/level_cooling.h"

#include <algorithm>
#include <cmath>

#include "content/level_scene.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "level/CoolingPoint.h"

namespace content {
namespace {

constexpr float kFirst = 120.0f;    // metres after the spawn point
constexpr float kSpacing = 160.0f;  // metres between stations
constexpr float kClearOfDiamonds = 40.0f;

bool nearDiamond(const LevelData& level, const std::string& track, float at) {
    return std::any_of(level.diamonds.begin(), level.diamonds.end(), [&](const TrackPlace& d) {
        return d.track == track && std::abs(d.at - at) < kClearOfDiamonds;
    });
}

}  // namespace

std::vector<float> coolingPointPlaces(const LevelData& level, float spawnTrackLength) {
    std::vector<float> places;
    if (level.heatRate <= LevelData{}.heatRate) return places;
    // The way from the spawn point: along the spawn track, to the platform where it lies on it.
    const std::string& track = level.spawn.track;
    const float trackEnd = spawnTrackLength - 20.0f;
    const float last =
        level.platform.place.track == track ? level.platform.place.at - 40.0f : trackEnd;
    for (float at = level.spawn.at + kFirst; at <= std::min(last, trackEnd); at += kSpacing)
        if (!nearDiamond(level, track, at)) places.push_back(at);
    return places;
}

void buildCoolingPoints(LevelBuild& build) {
    const LevelData& level = build.level;
    const std::string& track = level.spawn.track;
    const std::vector<float> places =
        coolingPointPlaces(level, build.rails.network.track(build.tracks.at(track)).length());
    if (places.empty()) return;
    auto beaconMesh = std::make_shared<const engine::Mesh>(engine::meshes::sphere(0.6f, 16, 8));
    auto glow = std::make_shared<engine::Material>(glm::vec4(0.35f, 0.75f, 1.0f, 1));
    glow->emissionColor = {0.2f, 0.55f, 0.9f, 1};
    glow->enableKeyword("_EMISSION");

    int number = 0;
    for (const float at : places) {
        engine::SceneObject& o = build.scene.create("CoolingPoint" + std::to_string(number++));
        o.transform().setPosition(build.pointOn(track, at));
        o.transform().setRotation(engine::lookRotation(build.tangentOn(track, at)));
        o.add<engine::BoxCollider>(engine::BoxColliderDef{
            .center = {0, 2.0f, 0}, .size = {4.0f, 4.0f, 3.0f}, .isTrigger = true});
        o.add<game::CoolingPoint>();
        engine::SceneObject& beacon = o.createChild("Beacon");
        beacon.transform().setLocalPosition({0, 5.2f, 0});
        beacon.add<engine::MeshRenderer>(beaconMesh, glow);
    }
}

}  // namespace content
