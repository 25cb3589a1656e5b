// The level's track-side content: the other trains, the signal and the crossings with their
// road traffic, placed from the level file along the built rails. All lamps are drawn with the
// level's three shared lamp materials, so the signal post and the crossing posts show the same
// state; they start dark.
//
// What is built, in this order:
//   1. other trains: each a root tagged "Hurdel", inactive until a signal shows it, holding an
//      engine and its wagons (each tagged "Hurdel" with a kinematic body and a trigger box, so
//      the player's train running into any car ends the run) and a spline locomotive on the
//      train's own track, already at its speed with full throttle so it runs once shown;
//   2. the signal: the RedLightOnScript zone, then the RedLightOffScript zone (if any), so
//      that each frame the forced-dark rule runs after the controller's blink: once the
//      player's train has passed the off zone the red lamps stay dark for the rest of the
//      level, while before it every blink shows; the lamp post with its arm; the
//      NPCTrainDetection and OFFTrainNPC zones on the other train's track;
//   3. each crossing: the road, two barriers, a lamp post before it, the vehicles waiting on
//      both sides with their targets across the road, the RotateBar zone on the player's track,
//      an NPCcarsDetection zone on each lane beyond the rails and the OnTrainTrack zone beside
//      the last of them.
// Barriers start down (closed to the road); "MoveUp" opens them to the road as the player's
// train arrives and the vehicles set off once they stand open; "MoveDown" closes them again.
// Signal arms start down (stop) and "MoveUp" raises them (clear). A vehicle counts as across
// only well beyond the rails, where the vehicles behind it have crossed too, so the barriers
// close and the crossing's arm clears only once the rails are free: the OnTrainTrack zone
// (arm up, barriers down) lies there, on the lane of the side that sets off last, and not
// where the road meets the rails.
#include <algorithm>
#include <map>
#include <string>

#include "content/level_aids.h"
#include "content/level_scene.h"
#include "content/models.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "engine/rigidbody.h"
#include "level/NPCTrainDetection.h"
#include "level/NPCcarsDetection.h"
#include "level/OFFTrainNPC.h"
#include "level/OnTrainTrack.h"
#include "level/RedLightOffScript.h"
#include "level/RedLightOnScript.h"
#include "level/RotateBar.h"
#include "services/rail/spline_locomotive.h"

namespace content {
namespace {

using engine::SceneObject;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

constexpr float kRoadWidth = 7.0f;
constexpr float kBarrierFromRails = 6.0f;  // metres along the road from the crossing's centre
constexpr float kFirstCarFromRails = 12.0f;
constexpr float kCarSpacing = 6.0f;
constexpr float kLane = 1.8f;  // a lane's centre from the road's centre line
// Where along the far half of the road a vehicle counts as having crossed: far enough that the
// vehicles behind it are over the rails too before the signal clears.
constexpr float kClearedShare = 0.45f;

// The pieces that stand beside the track, built once per level and shared by every copy.
struct Kit {
    ModelKit models;
    std::shared_ptr<engine::Material> steel =
        std::make_shared<engine::Material>(glm::vec4(0.32f, 0.33f, 0.35f, 1));
    std::shared_ptr<engine::Material> stripes =
        std::make_shared<engine::Material>(glm::vec4(0.92f, 0.9f, 0.88f, 1));
    std::shared_ptr<engine::Material> asphalt =
        std::make_shared<engine::Material>(glm::vec4(0.18f, 0.18f, 0.2f, 1));
    MeshPtr pole = std::make_shared<const engine::Mesh>(engine::meshes::cylinder(0.12f, 1.0f, 10));
    MeshPtr head = std::make_shared<const engine::Mesh>(engine::meshes::box({0.8f, 2.3f, 0.4f}));
    MeshPtr lamp = std::make_shared<const engine::Mesh>(engine::meshes::sphere(0.28f, 12, 6));
    MeshPtr arm = std::make_shared<const engine::Mesh>(engine::meshes::box({2.2f, 0.25f, 0.08f}));
    MeshPtr boom =
        std::make_shared<const engine::Mesh>(engine::meshes::box({kRoadWidth, 0.22f, 0.22f}));
};

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-6f ? glm::normalize(v) : glm::vec3(0, 0, 1);
}

SceneObject& rendered(SceneObject& parent, const char* name, const MeshPtr& mesh,
                      const std::shared_ptr<engine::Material>& material, glm::vec3 at,
                      glm::vec3 scale = glm::vec3(1.0f)) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.add<engine::MeshRenderer>(mesh, material);
    return o;
}

// A trigger zone turned with `forward`, its box `size` resting on the ground at `at`.
template <class T>
T& zone(LevelBuild& build, const std::string& name, glm::vec3 at, glm::vec3 forward,
        glm::vec3 size) {
    SceneObject& o = build.scene.create(name);
    o.transform().setPosition(at);
    o.transform().setRotation(engine::lookRotation(flat(forward)));
    o.add<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 0.5f * size.y, 0}, .size = size, .isTrigger = true});
    return o.add<T>();
}

// A keyframed turn of the child "Arm" about its local z from `from` to `to` degrees, or a hold
// at `to` when both are equal.
engine::AnimationClip turn(float from, float to, float seconds) {
    engine::AnimationTrack track{.path = "Arm",
                                 .channel = engine::AnimationTrack::Channel::Rotation};
    track.keys = {{0.0f, {0, 0, from}}};
    if (from != to) track.keys.push_back({seconds, {0, 0, to}});
    return engine::AnimationClip{.tracks = {track}};
}

// An animator that rests at `down` degrees, rises to `up` on "MoveUp" and falls on "MoveDown".
engine::Animator& upDownAnimator(SceneObject& pivot, float down, float up, float seconds) {
    return pivot.add<engine::Animator>(
        engine::AnimatorDef{.states = {{"Rest", turn(down, down, 0)},
                                       {"Up", turn(down, up, seconds)},
                                       {"Down", turn(up, down, seconds)}},
                            .transitions = {{"", "Up", "MoveUp"}, {"Up", "Down", "MoveDown"}}});
}

// A lamp post facing the approaching train: red over yellow over green, and a signal arm.
engine::Animator& lampPost(LevelBuild& build, Kit& kit, const std::string& name, glm::vec3 at,
                           glm::vec3 facing) {
    SceneObject& post = build.scene.create(name);
    post.transform().setPosition(at);
    post.transform().setRotation(engine::lookRotation(flat(facing)));
    rendered(post, "Pole", kit.pole, kit.steel, {0, 3.0f, 0}, {1, 6.0f, 1});
    rendered(post, "Head", kit.head, kit.steel, {0, 5.0f, 0});
    rendered(post, "Red", kit.lamp, build.redLamp, {0, 5.75f, 0.2f});
    rendered(post, "Yellow", kit.lamp, build.yellowLamp, {0, 5.0f, 0.2f});
    rendered(post, "Green", kit.lamp, build.greenLamp, {0, 4.25f, 0.2f});
    addShapedLamps(post);
    SceneObject& pivot = post.createChild("SignalArm");
    pivot.transform().setLocalPosition({0.15f, 6.3f, 0.1f});
    SceneObject& arm = pivot.createChild("Arm");
    rendered(arm, "Blade", kit.arm, kit.stripes, {1.1f, 0, 0});
    return upDownAnimator(pivot, 0.0f, 45.0f, 0.8f);
}

// A road barrier whose boom spans the road (along `span`) from a post at its edge.
engine::Animator& barrier(LevelBuild& build, Kit& kit, const std::string& name, glm::vec3 post,
                          glm::vec3 span) {
    SceneObject& pivot = build.scene.create(name);
    pivot.transform().setPosition(post + glm::vec3(0, 1.1f, 0));
    // Local x runs along the boom and y up, so the boom turns up about local z.
    const glm::vec3 x = flat(span), y{0, 1, 0}, z = glm::cross(x, y);
    pivot.transform().setRotation(glm::quat_cast(glm::mat3(x, y, z)));
    rendered(pivot, "Post", kit.pole, kit.steel, {0, -0.55f, 0}, {1.6f, 1.1f, 1.6f});
    rendered(pivot, "Lamp", kit.lamp, build.redLamp, {0, 0.35f, 0}, glm::vec3(0.6f));
    SceneObject& arm = pivot.createChild("Arm");
    rendered(arm, "Boom", kit.boom, kit.stripes, {0.5f * kRoadWidth, 0, 0});
    return upDownAnimator(pivot, 0.0f, 80.0f, 1.5f);
}

SceneObject* otherTrain(LevelBuild& build, Kit& kit, const NpcTrainData& npc, int number) {
    const auto track = build.tracks.find(npc.place.track);
    if (track == build.tracks.end()) return nullptr;
    SceneObject& root = build.scene.create("NPCTrain_" + npc.id);
    root.tag = "Hurdel";
    const glm::vec4 paints[] = {
        {0.55f, 0.2f, 0.15f, 1}, {0.2f, 0.35f, 0.55f, 1}, {0.3f, 0.45f, 0.25f, 1}};
    const glm::vec4 paint = paints[number % 3];
    auto car = [&](bool locomotive) -> SceneObject& {
        SceneObject& o = kit.models.otherTrainCar(root, locomotive, paint);
        o.tag = "Hurdel";
        o.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
        o.add<engine::BoxCollider>(engine::BoxColliderDef{
            .center = {0, 2.0f, 0}, .size = {3.0f, 4.0f, 11.6f}, .isTrigger = true});
        return o;
    };
    SceneObject& engineCar = car(true);
    rail::TrainRatings ratings = rail::trainRatings(0);
    ratings.topSpeedKmh = npc.speedKmh;
    ratings.acceleration = 2.0f;
    auto& loco = engineCar.add<rail::SplineLocomotive>(ratings);
    loco.engineLength = 12.0f;
    loco.wagonLength = 12.0f;
    loco.throttle = 1.0f;
    for (int i = 0; i < npc.wagons; ++i) loco.wagons.emplace_back(&car(false));
    loco.placeOn(build.rails, {track->second, npc.place.at});
    loco.setSpeed(ratings.topSpeed());
    root.setActive(false);
    return &root;
}

void signal(LevelBuild& build, Kit& kit, const SignalData& s, SceneObject* train) {
    const std::string& line = s.place.track;
    const glm::vec3 zoneSize{10.0f, 6.0f, 4.0f};
    auto& red = zone<game::RedLightOnScript>(build, "RedLightOn", build.pointOn(line, s.triggerAt),
                                             build.tangentOn(line, s.triggerAt), zoneSize);
    red.RedLight = build.redLamp;
    red.NPC1Train = train;
    if (s.offAt) {
        auto& off =
            zone<game::RedLightOffScript>(build, "RedLightOff", build.pointOn(line, *s.offAt),
                                          build.tangentOn(line, *s.offAt), zoneSize);
        off.RedLight = build.redLamp;
    }

    engine::Animator& arm =
        lampPost(build, kit, "SignalPost", build.pointOn(line, s.place.at, 3.5f),
                 -build.tangentOn(line, s.place.at));
    const auto npc = std::find_if(build.level.npcTrains.begin(), build.level.npcTrains.end(),
                                  [&](const NpcTrainData& n) { return n.id == s.npcTrain; });
    const std::string& track = npc == build.level.npcTrains.end() ? line : npc->place.track;
    auto& detect =
        zone<game::NPCTrainDetection>(build, "NPCTrainDetection", build.pointOn(track, s.detectAt),
                                      build.tangentOn(track, s.detectAt), zoneSize);
    detect._anim = &arm;
    detect.YellowLight = build.yellowLamp;
    detect.GreenLight = build.greenLamp;
    auto& remove = zone<game::OFFTrainNPC>(build, "OFFTrainNPC", build.pointOn(track, s.removeAt),
                                           build.tangentOn(track, s.removeAt), zoneSize);
    remove._anim = &arm;
    remove.NPCTrain = train;
    remove.RedLight = build.redLamp;
}

void crossing(LevelBuild& build, Kit& kit, const CrossingData& c, int number) {
    const std::string& line = c.place.track;
    const std::string tag = std::to_string(number);
    const glm::vec3 centre = build.pointOn(line, c.place.at);
    const glm::vec3 along = flat(build.tangentOn(line, c.place.at));  // the rails' direction
    const glm::vec3 right = flat(build.pointOn(line, c.place.at, 1.0f) - centre);
    const int most = std::max(c.leftCars, c.rightCars);
    // The road reaches past the longest queue, so no vehicle waits or ends on the rails.
    const float half = std::max(0.5f * c.roadLength,
                                kFirstCarFromRails + kCarSpacing * static_cast<float>(most) + 6.0f);

    SceneObject& road = build.scene.create("Road" + tag);
    const glm::vec3 ends[] = {centre - right * half + glm::vec3(0, 0.06f, 0),
                              centre + right * half + glm::vec3(0, 0.06f, 0)};
    road.add<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::meshes::ribbon(ends, kRoadWidth)),
        kit.asphalt);

    const float edge = 0.5f * kRoadWidth;
    engine::Animator& leftBarrier =
        barrier(build, kit, "Barrier" + tag + "L",
                centre - right * kBarrierFromRails - along * edge, along);
    engine::Animator& rightBarrier =
        barrier(build, kit, "Barrier" + tag + "R",
                centre + right * kBarrierFromRails + along * edge, -along);
    const float postAt = crossingPostAt(c);
    engine::Animator& arm =
        lampPost(build, kit, "CrossingPost" + tag, build.pointOn(line, postAt, 3.5f),
                 -build.tangentOn(line, postAt));

    // Left vehicles drive along +right in the lane behind the crossing, right ones back along
    // -right in the lane ahead; each side's target is the far end of its own lane.
    SceneObject& leftTarget = build.scene.create("LeftTarget" + tag);
    leftTarget.transform().setPosition(centre - right * (half - 2.0f) + along * kLane);
    SceneObject& rightTarget = build.scene.create("RightTarget" + tag);
    rightTarget.transform().setPosition(centre + right * (half - 2.0f) - along * kLane);

    auto& bar = zone<game::RotateBar>(build, "RotateBar" + tag, build.pointOn(line, c.openAt),
                                      build.tangentOn(line, c.openAt), {10.0f, 6.0f, 4.0f});
    bar._anim1 = &leftBarrier;
    bar._anim2 = &rightBarrier;
    bar.LeftTargetPosition = &leftTarget;
    bar.RightTargetPosition = &rightTarget;
    const glm::vec4 paints[] = {{0.8f, 0.15f, 0.12f, 1},
                                {0.95f, 0.75f, 0.1f, 1},
                                {0.15f, 0.4f, 0.8f, 1},
                                {0.9f, 0.9f, 0.92f, 1},
                                {0.2f, 0.55f, 0.3f, 1}};
    // Cars and vans only: a bus is longer than the spacing of a queue.
    const VehicleKind kinds[] = {VehicleKind::Car, VehicleKind::Van, VehicleKind::Car};
    int painted = 0;
    auto vehicle = [&](float side, int place) -> SceneObject& {
        const glm::vec3 drive = right * -side;
        SceneObject& o =
            build.scene.create("MaxCar" + tag + (side < 0 ? "L" : "R") + std::to_string(place));
        o.tag = "MaxCar";
        o.transform().setPosition(
            centre + right * side * (kFirstCarFromRails + kCarSpacing * static_cast<float>(place)) +
            along * (side < 0 ? -kLane : kLane));
        o.transform().setRotation(engine::lookRotation(drive));
        kit.models.roadVehicle(o, kinds[painted % 3], paints[painted % 5]);
        ++painted;
        o.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
        o.add<engine::BoxCollider>(
            engine::BoxColliderDef{.center = {0, 1.2f, 0}, .size = {2.0f, 2.4f, 5.0f}});
        SceneObject& hurdle = o.createChild("Hurdel");
        hurdle.tag = "Hurdel";
        hurdle.add<engine::BoxCollider>(engine::BoxColliderDef{
            .center = {0, 1.2f, 0}, .size = {2.0f, 2.4f, 5.0f}, .isTrigger = true});
        return o;
    };
    for (int i = 0; i < c.leftCars; ++i) bar.LeftCars.emplace_back(&vehicle(-1.0f, i));
    for (int i = 0; i < c.rightCars; ++i) bar.RightCars.emplace_back(&vehicle(1.0f, i));

    const float cleared = 3.0f + kClearedShare * (half - 3.0f);
    auto across = [&](float side) {
        return centre + right * side * cleared + along * (side > 0 ? -kLane : kLane);
    };
    for (float side : {1.0f, -1.0f}) {
        if ((side > 0 ? c.leftCars : c.rightCars) == 0) continue;
        auto& passed =
            zone<game::NPCcarsDetection>(build, "NPCcarsDetection" + tag + (side > 0 ? "R" : "L"),
                                         across(side), right, {3.5f, 4.0f, 3.0f});
        passed._anim1 = &leftBarrier;
        passed._anim2 = &rightBarrier;
        passed.YellowLight = build.yellowLamp;
        passed.GreenLight = build.greenLamp;
    }
    // The right-hand vehicles set off after the left-hand ones, so their lane clears last.
    if (c.leftCars + c.rightCars > 0) {
        auto& clear = zone<game::OnTrainTrack>(build, "OnTrainTrack" + tag,
                                               across(c.rightCars > 0 ? -1.0f : 1.0f), right,
                                               {3.5f, 4.0f, 3.0f});
        clear._anim = &arm;
        clear._anim1 = &leftBarrier;
        clear._anim2 = &rightBarrier;
    }
}

}  // namespace

void buildTrackside(LevelBuild& build) {
    const LevelData& level = build.level;
    if (level.npcTrains.empty() && level.signals.empty() && level.crossings.empty()) return;
    Kit kit;
    std::map<std::string, SceneObject*, std::less<>> trains;
    int number = 0;
    for (const NpcTrainData& npc : level.npcTrains)
        if (SceneObject* train = otherTrain(build, kit, npc, number++))
            trains.emplace(npc.id, train);
    for (const SignalData& s : level.signals) {
        const auto train = trains.find(s.npcTrain);
        signal(build, kit, s, train == trains.end() ? nullptr : train->second);
    }
    number = 0;
    for (const CrossingData& c : level.crossings) crossing(build, kit, c, number++);
}

}  // namespace content
