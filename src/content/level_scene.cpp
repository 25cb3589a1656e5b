// The level scene builder's frame: loading the file, the rails, and the order of the parts
// (see level_scene.h). A file that does not load leaves a scene that returns to the menu: the
// load is asked of the engine directly from a main-thread task, which runs at the start of the
// next frame, once the scene loader that brought us here has finished.
#include "content/level_scene.h"

#include "content/game.h"
#include "content/impact_view.h"
#include "content/level_sounds.h"
#include "content/win_view.h"
#include "level/CoinManager.h"
#include "level/INGameUIManager.h"
#include "level/SignalManager.h"
#include "shell/keys.h"

namespace content {

// The id must already be a key of tracks, so a call makes sense only after buildLevelScene has
// filled that map from the level file.
glm::vec3 LevelBuild::pointOn(std::string_view id, float metres, float offset) const {
    auto it = tracks.find(id);
    assert(it != tracks.end() && "a level place names a track the loader accepted");
    const rail::Track& track = rails.network.track(it->second);
    const glm::vec3 tangent = track.tangent(metres);
    // The operand order picks the side: up (0,1,0) crossed with tangent (0,0,1) gives (1,0,0), so
    // an offset of 3.5 moves the point 3.5 along +x. Swapping them would put posts on the left.
    const glm::vec3 right = glm::normalize(glm::cross(track.up(metres), tangent));
    return track.position(metres) + right * offset;
}

glm::vec3 LevelBuild::tangentOn(std::string_view id, float metres) const {
    auto it = tracks.find(id);
    assert(it != tracks.end() && "a level place names a track the loader accepted");
    return rails.network.track(it->second).tangent(metres);
}

std::string levelSceneName(LevelMode mode, int index) {
    return (mode == LevelMode::City ? "CityLevel" : "HillLevel") + std::to_string(index + 1);
}

void addLevelScenes(engine::Runtime& rt) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i)
            rt.scenes().add(levelSceneName(mode, i),
                            [mode, i](engine::Scene& scene) { buildLevelScene(scene, mode, i); });
}

void buildLevelScene(engine::Scene& scene, LevelMode mode, int index) {
    LevelResult result = loadLevel(levelFile(mode, index));
    if (auto* error = std::get_if<LevelError>(&result)) {
        engine::Runtime& rt = scene.runtime();
        rt.log().write(error->message);
        rt.log().writef("Level {} could not be built: back to MainScean",
                        levelSceneName(mode, index));
        addSceneLoader(scene);
        // The task captures only the runtime, since result and error are gone by the time it runs.
        rt.mainThread().post([&rt] { rt.scenes().load(game::scene::MainScean); });
        return;
    }
    // result owns the level data and dies on return, so nothing in the built scene may keep a
    // reference into it.
    buildLevelScene(scene, std::get<LevelData>(result));
}

void buildLevelScene(engine::Scene& scene, const LevelData& level) {
    addSceneLoader(scene);
    // Assigned whole, so no light or fog of the previous scene carries over.
    scene.runtime().scenes().environment() = levelEnvironment(level.sky);
    auto& starter = scene.create("SignalManager").add<game::SignalManager>();

    engine::SceneObject& railsObject = scene.create("Rails");
    auto& rails = railsObject.add<rail::TrackComponent>();
    LevelBuild build{.scene = scene,
                     .level = level,
                     .rails = rails,
                     .tracks = {},
                     .redLamp = {},
                     .yellowLamp = {},
                     .greenLamp = {},
                     .cameras = {},
                     .nextCamera = {}};
    // All tracks go in before the first junction, because a junction looks up three of them and a
    // branch may be listed after its trunk.
    for (const TrackData& track : level.tracks)
        build.tracks.emplace(track.id, rails.network.addTrack(track.id, track.points));
    for (const JunctionData& junction : level.junctions) {
        const rail::TrackIndex trunk = build.tracks.at(junction.track);
        // A junction sits at the very end of its trunk: on a 400 m trunk it is placed at 400.
        rails.network.addJunction(trunk, rails.network.track(trunk).length(),
                                  build.tracks.at(junction.left), build.tracks.at(junction.right),
                                  junction.initialRight ? rail::Branch::Right : rail::Branch::Left);
    }
    // The lamps share one grey base and differ in name and emission colour. Each is a single
    // shared material, so changing its state changes every mesh drawn with it; they must exist
    // before buildTrackside and buildLevelSounds copy the pointers.
    auto lamp = [](const char* name, glm::vec4 colour) {
        auto material = std::make_shared<engine::Material>(glm::vec4(0.25f, 0.25f, 0.25f, 1));
        material->name = name;
        material->emissionColor = colour;
        return material;
    };
    build.redLamp = lamp("RedLamp", {1.0f, 0.1f, 0.05f, 1});
    build.yellowLamp = lamp("YellowLamp", {1.0f, 0.8f, 0.1f, 1});
    build.greenLamp = lamp("GreenLamp", {0.1f, 1.0f, 0.3f, 1});

    LevelWorld world;
    buildLevelWorld(build, world);
    buildTrackside(build);
    buildCoolingPoints(build);
    buildCameras(build);
    buildLevelHud(build, world, starter);
    // The outcome's cameras keep the train clear of the coin counter the HUD made.
    engine::SceneObject* counter = nullptr;
    // The search finds the counter only once buildLevelHud has run. Without a CoinManager or its
    // text, counter stays null: the impact view is still added, while the win view, which takes a
    // reference, is left out.
    if (auto* coins = scene.runtime().findObjectOf<game::CoinManager>(); coins && coins->coin_text)
        counter = coins->coin_text->object().parent();
    addImpactView(scene.create("ImpactView"), world.handlers, counter);
    if (counter) addWinView(scene.create("WinView"), world.handlers, *counter);
    buildLevelSounds(build);
}

}  // namespace content
