// The world of a level scene: ground, scenery, rails and sleepers, the platform with its
// station and zone, the track ends, diamonds, slow-down markers, obstacles, the sign, the
// junction levers and the six player trains. Everything stands where the level file places
// it along the tracks; scenery stands where sceneryLayout puts it, clear of every track and off
// the landmarks' ground.
//
// A player train is a root tagged "Player" holding the engine (tag "TrainEngine": its body,
// its collider, the rail locomotive of its kind, CollisionDetection and its effects) and its
// wagons beside it. The "Deer" child spans the engine and has its own kinematic body, so its
// contacts reach the platform zone but not the engine's handler: a diamond or an obstacle is
// met once, by the engine's own collider.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/level_scene.h"
#include "content/models.h"
#include "content/scenery_layout.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/rigidbody.h"
#include "engine/surfaces.h"
#include "level/CollisionDetection.h"
#include "level/DisableGame.h"
#include "level/JunctionLever.h"
#include "level/WInCheacker.h"
#include "services/rail/physics_train.h"
#include "services/rail/spline_locomotive.h"
#include "shell/keys.h"

namespace content {
namespace {

constexpr float kObstacleReach = 30.0f;     // scenery this close may stand between camera and train
constexpr float kRailPieceLength = 160.0f;  // metres of track drawn, and culled, as one mesh

void place(engine::SceneObject& o, glm::vec3 position, glm::vec3 forward) {
    o.transform().setPosition(position);
    o.transform().setRotation(engine::lookRotation(forward));
}

engine::SceneObject& trigger(engine::Scene& scene, const char* name, const char* tag,
                             glm::vec3 size, glm::vec3 center = {}) {
    engine::SceneObject& o = scene.create(name);
    o.tag = tag;
    o.add<engine::BoxCollider>(
        engine::BoxColliderDef{.center = center, .size = size, .isTrigger = true});
    return o;
}

void ground(LevelBuild& build, ModelKit& kit, glm::vec3 low, glm::vec3 high, float groundY) {
    engine::SceneObject& g = build.scene.create("Ground");
    const glm::vec2 size(high.x - low.x, high.z - low.z);
    const glm::vec4 colour = levelGroundColour(build.level.mode);
    g.add<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::meshes::plane(size)),
                                kit.material());
    auto grass = std::make_shared<engine::Material>(colour);
    grass->texture = "grass";
    g.get<engine::MeshRenderer>()->sharedMaterial = std::move(grass);
    g.transform().setLocalPosition({0.5f * (low.x + high.x), groundY, 0.5f * (low.z + high.z)});
}

void scenery(LevelBuild& build, ModelKit& kit) {
    engine::SceneObject& root = build.scene.create("Scenery");
    for (const SceneryItem& item : sceneryLayout(build.level)) {
        engine::SceneObject* o = nullptr;
        // The collider box of each kind, in its own scaled local space.
        glm::vec3 box(1.0f);
        switch (item.kind) {
            case SceneryKind::Hill:
                kit.hill(root, item.size.x, item.size.y)
                    .transform()
                    .setLocalPosition(item.position);
                continue;
            case SceneryKind::Rock:
                kit.rock(root, item.size.x).transform().setLocalPosition(item.position);
                continue;
            case SceneryKind::Building:
                o = &kit.building(root, item.size, item.style);
                o->transform().setLocalEuler({0, item.turn, 0});
                break;
            case SceneryKind::Tree:
                o = &kit.tree(root, item.tree);
                box = {2.0f, 6.0f, 2.0f};
                break;
        }
        o->transform().setLocalPosition(item.position);
        // What stands this near may come between the chase camera and the train.
        if (item.nearestTrack <= kObstacleReach) {
            o->tag = "obstacle";
            o->add<engine::BoxCollider>(
                engine::BoxColliderDef{.center = {0, 0.5f * box.y, 0}, .size = box});
        }
    }
}

// The earth bank under a stretch of raised track: a flat top either side of the ballast, wider
// along the platform so that its deck and station stand on it, and sides that fall to the
// ground at kBankSlope metres down for each metre out. Samples `at` metres along `track` with no
// bank (too low, or over a river or on a viaduct) break it into runs. Each cross-section runs
// left to right over the top, and the faces are wound so that their front is their outside.
std::shared_ptr<const engine::Mesh> embankment(const LevelBuild& build, const std::string& track,
                                               const std::vector<glm::vec3>& line, float first,
                                               float spacing, float groundY) {
    engine::Mesh m;
    const glm::u8vec4 earth = engine::toVertexColor(engine::onSurface(
        glm::vec3(levelGroundColour(build.level.mode)) * 0.92f, engine::Surface::Grass));
    std::vector<std::array<glm::vec3, 4>> run;
    auto close = [&] {
        for (std::size_t i = 0; i + 1 < run.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) {
                const glm::vec3 a = run[i][k], b = run[i][k + 1], c = run[i + 1][k + 1];
                const glm::vec3 normal = glm::normalize(glm::cross(c - a, b - a));
                const auto base = static_cast<std::uint32_t>(m.vertices.size());
                for (const glm::vec3& p : {a, b, run[i + 1][k], c})
                    m.vertices.push_back({.position = p,
                                          .normal = normal,
                                          .uv = glm::vec2(p.x, p.z) * 0.25f,
                                          .color = earth});
                m.indices.insert(m.indices.end(),
                                 {base, base + 3, base + 1, base, base + 2, base + 3});
            }
        // Each end of a run is closed by its cross-section, facing away from the run, so a
        // bank that stops at a river shows earth and not its inside.
        if (run.size() >= 2)
            for (const auto& [end, next] :
                 {std::pair{run.front(), run[1]}, std::pair{run.back(), run[run.size() - 2]}}) {
                glm::vec3 out = end[1] - next[1];
                out = glm::normalize(glm::vec3(out.x, 0.0f, out.z));
                const auto base = static_cast<std::uint32_t>(m.vertices.size());
                for (const glm::vec3& p : end)
                    m.vertices.push_back({.position = p,
                                          .normal = out,
                                          .uv = glm::vec2(p.x + p.z, p.y) * 0.25f,
                                          .color = earth});
                // Wound as the sides are: the front is where the normal points.
                const bool flip =
                    glm::dot(glm::cross(end[2] - end[0], end[1] - end[0]), out) < 0.0f;
                if (flip)
                    m.indices.insert(m.indices.end(),
                                     {base, base + 1, base + 2, base, base + 2, base + 3});
                else
                    m.indices.insert(m.indices.end(),
                                     {base, base + 2, base + 1, base, base + 3, base + 2});
            }
        run.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const float at = first + spacing * static_cast<float>(i);
        const float top = bankTopOn(build.level, track, at);
        const float drop = line[i].y - groundY;
        if (top <= 0.0f || drop < 0.3f) {
            close();
            continue;
        }
        const glm::vec3 ahead = line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0];
        const glm::vec3 side =
            glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::vec3(ahead.x, 0.0f, ahead.z)));
        const glm::vec3 crown = line[i] + glm::vec3(0, -0.08f, 0);
        const glm::vec3 foot(line[i].x, groundY - 0.05f, line[i].z);
        const float reach = top + drop / kBankSlope;
        run.push_back(
            {foot - side * reach, crown - side * top, crown + side * top, foot + side * reach});
    }
    close();
    return std::make_shared<const engine::Mesh>(std::move(m));
}

// Each track is a root "Track_<id>" holding its rails and sleepers in pieces of about
// kRailPieceLength, each with the bank it stands on where it runs above the ground: the
// renderer culls whole meshes, and a track left in one piece is drawn in full, kilometres
// behind the camera included. Neighbouring pieces share their end sample so the rails run on
// without a gap.
void railsAndSleepers(LevelBuild& build, ModelKit& kit, float groundY) {
    const rail::RailNetwork& net = build.rails.network;
    constexpr float kSampleSpacing = 2.0f;
    constexpr auto kPieceSamples = static_cast<std::size_t>(kRailPieceLength / kSampleSpacing);
    constexpr std::size_t kBankStride = 4;  // samples between the bank's cross-sections
    for (std::size_t i = 0; i < net.trackCount(); ++i) {
        const std::string& id = net.track(i).id();
        engine::SceneObject& o = build.scene.create("Track_" + id);
        const auto line = net.track(i).centreline(kSampleSpacing);
        for (std::size_t first = 0; first + 1 < line.size(); first += kPieceSamples) {
            const auto end = line.begin() + static_cast<std::ptrdiff_t>(
                                                std::min(first + kPieceSamples + 1, line.size()));
            const std::vector<glm::vec3> piece(line.begin() + static_cast<std::ptrdiff_t>(first),
                                               end);
            engine::SceneObject& p = o.createChild("TrackPiece");
            p.add<engine::MeshRenderer>(kit.railsMesh(piece), kit.material());
            std::vector<glm::vec3> sections;
            for (std::size_t k = 0; k < piece.size(); k += kBankStride)
                sections.push_back(piece[k]);
            if ((piece.size() - 1) % kBankStride) sections.push_back(piece.back());
            const auto bank =
                embankment(build, id, sections, kSampleSpacing * static_cast<float>(first),
                           kSampleSpacing * static_cast<float>(kBankStride), groundY);
            if (bank->triangleCount() > 0)
                p.createChild("Embankment").add<engine::MeshRenderer>(bank, kit.material());
        }
    }
}

// The platform and its station.
void platform(LevelBuild& build, ModelKit& kit) {
    const PlatformData& data = build.level.platform;
    const std::string& track = data.place.track;
    const float middle = data.place.at + 0.5f * data.length;
    const glm::vec3 forward = build.tangentOn(track, middle);

    engine::SceneObject& deck = kit.platform(build.scene.create("PlatformRoot"), data.length);
    place(*deck.parent(), build.pointOn(track, data.place.at, 1.9f), forward);
    engine::SceneObject& station = kit.stationBuilding(build.scene.create("StationRoot"));
    place(*station.parent(), build.pointOn(track, middle, 13.0f), forward);
}

// The zone the whole engine must stop inside, centred on the platform and `deerLength` plus the
// level's slack long, and the stop board at its middle: the mark a driver aims for and the win
// panel measures from.
void platformZone(LevelBuild& build, LevelWorld& world, float deerLength) {
    const PlatformData& data = build.level.platform;
    const std::string& track = data.place.track;
    const float middle = data.place.at + 0.5f * data.length;
    const float length = deerLength + data.slack;
    world.platformTrack = build.tracks.at(track);
    world.platformFrom = middle - 0.5f * length;
    world.platformTo = middle + 0.5f * length;
    const glm::vec3 forward = build.tangentOn(track, middle);

    engine::SceneObject& zone =
        trigger(build.scene, "PlatformZone", "Untagged", {8.0f, 10.0f, length}, {0, 3.0f, 0});
    place(zone, build.pointOn(track, middle), forward);
    zone.add<game::WInCheacker>();
    world.platformZone = zone.get<engine::BoxCollider>();

    engine::SceneObject& mark = build.scene.create("StopMark");
    place(mark, build.pointOn(track, middle, -2.6f), forward);
    const auto post =
        std::make_shared<const engine::Mesh>(engine::meshes::box({0.16f, 3.6f, 0.16f}));
    engine::SceneObject& pole = mark.createChild("Post");
    pole.transform().setLocalPosition({0, 1.8f, 0});
    pole.add<engine::MeshRenderer>(
        post, std::make_shared<engine::Material>(glm::vec4(0.2f, 0.2f, 0.22f, 1)));
    // A white square board with a red band across it, facing the oncoming train.
    const auto board =
        std::make_shared<const engine::Mesh>(engine::meshes::box({0.9f, 0.9f, 0.08f}));
    engine::SceneObject& face = mark.createChild("Board");
    face.transform().setLocalPosition({0, 3.4f, 0});
    face.add<engine::MeshRenderer>(
        board, std::make_shared<engine::Material>(glm::vec4(0.95f, 0.95f, 0.92f, 1)));
    const auto band =
        std::make_shared<const engine::Mesh>(engine::meshes::box({0.92f, 0.28f, 0.1f}));
    face.createChild("Band").add<engine::MeshRenderer>(
        band, std::make_shared<engine::Material>(glm::vec4(0.9f, 0.15f, 0.1f, 1)));
}

// Track ends: at the level's `end`, and at the far end of every other track that leads
// nowhere. The trigger reaches a little past the end so the engine's nose meets it.
void trackEnds(LevelBuild& build, ModelKit& kit) {
    const rail::RailNetwork& net = build.rails.network;
    auto end = [&](const std::string& track, float at) {
        engine::SceneObject& o =
            trigger(build.scene, "EndMaxPoint", "EndMaxPoint", {4.0f, 4.0f, 4.0f}, {0, 2.0f, 0});
        place(o, build.pointOn(track, at), build.tangentOn(track, at));
        kit.bufferStop(o);
    };
    end(build.level.end.track, build.level.end.at);
    for (std::size_t i = 0; i < net.trackCount(); ++i) {
        const std::string& id = net.track(i).id();
        if (net.junctionOn(i) || id == build.level.end.track) continue;
        end(id, net.track(i).length() - 2.0f);
    }
}

void pickupsAndObstacles(LevelBuild& build, ModelKit& kit) {
    const LevelData& level = build.level;
    for (const TrackPlace& d : level.diamonds) {
        engine::SceneObject& o =
            trigger(build.scene, "DiamondPickup", "Diamond", {2.5f, 4.0f, 2.5f}, {0, 2.0f, 0});
        place(o, build.pointOn(d.track, d.at, d.offset), build.tangentOn(d.track, d.at));
        kit.diamond(o).transform().setLocalPosition({0, 2.2f, 0});
        engine::SceneObject& sparkle = o.createChild("Partical");
        sparkle.transform().setLocalPosition({0, 2.2f, 0});
        sparkle.add<engine::ParticleSystem>(
            engine::ParticleSystemDef{.burst = 30,
                                      .lifetime = 0.8f,
                                      .speed = 4.0f,
                                      .size = 0.25f,
                                      .colour = {0.5f, 0.9f, 1.0f, 1},
                                      .playOnCreate = true});
        sparkle.setActive(false);
    }
    const auto markerMesh =
        std::make_shared<const engine::Mesh>(engine::meshes::box({0.2f, 1.2f, 1.2f}));
    for (const TrackPlace& m : level.slowMarkers) {
        engine::SceneObject& o =
            trigger(build.scene, "SlowMarker", "SlowMassage", {8.0f, 6.0f, 2.0f}, {0, 3.0f, 0});
        place(o, build.pointOn(m.track, m.at), build.tangentOn(m.track, m.at));
        engine::SceneObject& board = o.createChild("Board");
        board.transform().setLocalPosition({3.0f, 3.0f, 0});
        board.add<engine::MeshRenderer>(
            markerMesh, std::make_shared<engine::Material>(glm::vec4(1.0f, 0.8f, 0.1f, 1)));
    }
    for (const ObstacleData& h : level.obstacles) {
        engine::SceneObject& o =
            trigger(build.scene, "Hurdel", "Hurdel", {4.0f, 3.0f, 3.0f}, {0, 1.5f, 0});
        place(o, build.pointOn(h.place.track, h.place.at, h.place.offset),
              build.tangentOn(h.place.track, h.place.at));
        const ObstacleKind kind = h.kind == "buffer"    ? ObstacleKind::Buffer
                                  : h.kind == "cows"    ? ObstacleKind::Cows
                                  : h.kind == "barrier" ? ObstacleKind::Barrier
                                                        : ObstacleKind::Rocks;
        kit.obstacle(o, kind);
    }
    // The works barrier across the line ahead of the train while the scene is made; hidden as
    // the run starts.
    const TrackPlace& spawn = level.spawn;
    engine::SceneObject& works =
        trigger(build.scene, "LastHurdel", "Hurdel", {4.0f, 3.0f, 1.0f}, {0, 1.5f, 0});
    place(works, build.pointOn(spawn.track, spawn.at + 20.0f),
          build.tangentOn(spawn.track, spawn.at + 20.0f));
    kit.obstacle(works, ObstacleKind::Barrier);
    build.scene.create("DisableGame").add<game::DisableGame>().LastHurdel = &works;
}

void sign(LevelBuild& build, ModelKit& kit, LevelWorld& world) {
    world.sign = std::make_shared<engine::Material>(glm::vec4(1.0f));
    world.sign->name = "ScrollingSign";
    world.sign->texture = "sign";
    const TrackPlace& spawn = build.level.spawn;
    engine::SceneObject& o = kit.signBoard(build.scene.create("Sign"), world.sign);
    place(*o.parent(), build.pointOn(spawn.track, spawn.at + 60.0f, 7.0f),
          -build.tangentOn(spawn.track, spawn.at + 60.0f));
}

void levers(LevelBuild& build, LevelWorld& world) {
    for (rail::Branch branch : {rail::Branch::Left, rail::Branch::Right}) {
        engine::SceneObject& o =
            build.scene.create(branch == rail::Branch::Left ? "LeftLever" : "RightLever");
        o.add<game::JunctionLever>().branch = branch;
        o.setActive(false);
        (branch == rail::Branch::Left ? world.leftLever : world.rightLever) = &o;
    }
}

engine::ParticleSystem& effect(engine::SceneObject& parent, const char* name,
                               engine::ParticleSystemDef def, glm::vec3 at) {
    engine::SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    return o.add<engine::ParticleSystem>(def);
}

// Builds train `index` and returns the length of its "Deer" box.
float playerTrain(LevelBuild& build, LevelWorld& world, int index) {
    engine::SceneObject& root = build.scene.create("Train" + std::to_string(index));
    root.tag = "Player";
    const TrainModel model = buildTrain(root, index, true);
    engine::SceneObject& engine = *model.engine;
    engine.tag = "TrainEngine";
    const rail::TrainRatings& ratings = rail::trainRatings(index);
    const bool spline = ratings.kind == rail::LocomotiveKind::Spline;
    const glm::vec3 box = model.engineSize;
    engine.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = spline, .useGravity = false});
    engine.add<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 0.5f * box.y, 0}, .size = box});

    engine::SceneObject& deer = engine.createChild("Deer");
    deer.tag = "Deer";
    deer.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
    deer.add<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 0.5f * box.y, 0}, .size = box});
    engine::SceneObject& look = engine.createChild("LookPoint");
    look.tag = "LookPoint";
    look.transform().setLocalPosition({0, 3.0f, 2.0f});
    engine.createChild("CabEye").transform().setLocalPosition(model.cabEye);

    rail::Locomotive* loco =
        spline ? static_cast<rail::Locomotive*>(&engine.add<rail::SplineLocomotive>(ratings))
               : &engine.add<rail::PhysicsTrain>(ratings);
    loco->engineLength = model.engineLength;
    loco->wagonLength = model.wagonLength;
    // It stands with the brake on, from the first physics step until the driver's controls
    // take over (which hold it until the throttle first opens), so it never rolls on a slope.
    loco->brake = 1.0f;
    auto& handler = engine.add<game::CollisionDetection>();
    handler.Spline = spline;
    for (engine::SceneObject* wagon : model.wagons) {
        loco->wagons.emplace_back(wagon);
        if (!spline)
            handler.ContanerRB.emplace_back(&wagon->add<engine::Rigidbody>(
                engine::RigidbodyDef{.isKinematic = false, .useGravity = false}));
    }
    handler.DestroyVFX1 = &effect(engine, "DestroyVFX1",
                                  {.burst = 80,
                                   .lifetime = 1.2f,
                                   .speed = 8.0f,
                                   .size = 0.6f,
                                   .colour = {1.0f, 0.55f, 0.1f, 1},
                                   .gravity = 0.5f},
                                  {0, 2.0f, 0.5f * model.engineLength});
    handler.DestroyVFX2 = &effect(engine, "DestroyVFX2",
                                  {.burst = 40,
                                   .emissionRate = 20,
                                   .duration = 3.0f,
                                   .lifetime = 2.5f,
                                   .speed = 2.0f,
                                   .spread = 30.0f,
                                   .size = 1.2f,
                                   .colour = {0.3f, 0.3f, 0.3f, 0.8f}},
                                  {0, 4.0f, 0.3f * model.engineLength});
    for (float side : {-4.0f, 4.0f})
        handler.VictoryParticals.emplace_back(&effect(engine, "VictoryParticals",
                                                      {.burst = 60,
                                                       .lifetime = 2.0f,
                                                       .speed = 7.0f,
                                                       .spread = 35.0f,
                                                       .size = 0.3f,
                                                       .colour = {1.0f, 0.85f, 0.2f, 1},
                                                       .gravity = 0.4f},
                                                      {side, 1.0f, 0}));

    const TrackPlace& spawn = build.level.spawn;
    loco->placeOn(build.rails, {build.tracks.at(spawn.track), spawn.at});
    world.trains.emplace_back(&root);
    world.handlers.emplace_back(&handler);
    return box.z;
}

}  // namespace

glm::vec4 levelGroundColour(LevelMode mode) {
    return mode == LevelMode::City ? glm::vec4(0.45f, 0.52f, 0.36f, 1)
                                   : glm::vec4(0.36f, 0.55f, 0.28f, 1);
}

engine::Environment levelEnvironment(const SkyData& sky) {
    engine::Environment air;
    switch (sky.time) {
        case TimeOfDay::Noon:
            break;
        case TimeOfDay::Morning:
            // A low sun from the right of the line's usual heading, pale gold; a peach rim.
            air.sunDirection = glm::normalize(glm::vec3(0.8f, 0.36f, 0.45f));
            air.sunColor = {1.0f, 0.86f, 0.68f};
            air.skyAmbient = {0.50f, 0.55f, 0.68f};
            air.groundAmbient = {0.38f, 0.35f, 0.32f};
            air.zenith = {0.34f, 0.54f, 0.84f};
            air.horizon = {0.93f, 0.85f, 0.76f};
            air.groundHaze = {0.62f, 0.61f, 0.55f};
            break;
        case TimeOfDay::Evening:
            // A low sun from the other side, orange; a deep blue overhead and an amber rim.
            air.sunDirection = glm::normalize(glm::vec3(-0.75f, 0.26f, -0.55f));
            air.sunColor = {1.0f, 0.68f, 0.42f};
            air.skyAmbient = {0.44f, 0.42f, 0.58f};
            air.groundAmbient = {0.36f, 0.29f, 0.25f};
            air.zenith = {0.18f, 0.28f, 0.60f};
            air.horizon = {0.97f, 0.66f, 0.45f};
            air.groundHaze = {0.50f, 0.44f, 0.38f};
            break;
    }
    const float haze = std::clamp(sky.haze, 0.0f, 1.0f);
    if (haze > 0.0f) {
        const glm::vec3 grey(0.80f, 0.82f, 0.84f);
        air.horizon = glm::mix(air.horizon, grey, 0.5f * haze);
        air.zenith = glm::mix(air.zenith, air.horizon, 0.4f * haze);
        air.groundHaze = glm::mix(air.groundHaze, grey, 0.4f * haze);
        air.sunColor *= 1.0f - 0.25f * haze;
        air.fogDensity *= 1.0f + 1.5f * haze;
    }
    return air;
}

void buildLevelWorld(LevelBuild& build, LevelWorld& world) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const TrackData& t : build.level.tracks)
        for (const glm::vec3& p : t.points) low = glm::min(low, p), high = glm::max(high, p);
    low -= glm::vec3(150.0f, 0.0f, 150.0f);
    high += glm::vec3(150.0f, 0.0f, 150.0f);

    ModelKit kit;
    const float groundY = levelGroundHeight(build.level);
    ground(build, kit, low, high, groundY);
    scenery(build, kit);
    buildLandmarks(build, kit, groundY);
    railsAndSleepers(build, kit, groundY);
    platform(build, kit);
    trackEnds(build, kit);
    pickupsAndObstacles(build, kit);
    sign(build, kit, world);
    levers(build, world);
    std::vector<float> deerLengths;
    for (int i = 0; i < kTrainModelCount; ++i) deerLengths.push_back(playerTrain(build, world, i));
    // The zone fits the train the level start shows; with a stored train out of the garage's
    // range it fits the longest, so that any train shown can still stop inside.
    const int chosen = build.scene.runtime().prefs().getInt(game::key::Player);
    platformZone(build, world,
                 chosen >= 0 && chosen < kTrainModelCount
                     ? deerLengths[static_cast<std::size_t>(chosen)]
                     : *std::max_element(deerLengths.begin(), deerLengths.end()));
}

}  // namespace content
