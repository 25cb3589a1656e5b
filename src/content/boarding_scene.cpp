// The boarding scene's content; see boarding_scene.h. Layout, in metres: the track runs along
// +z through x = 0 with the trains' engines centred at the origin; the right platform's edge is
// at x = 1.7 with its deck (1.1 high) to +x, the left one mirrors it; the first passenger group
// waits on the right platform and walks to the right doors, the second on the left.
#include "content/boarding_scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "content/game.h"
#include "content/level_scene.h"
#include "content/models.h"
#include "content/scene_sounds.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/nav_agent.h"
#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "level/INGameUIManager.h"
#include "level/NeveMesh.h"

namespace content {

namespace ui = engine::ui_kit;
namespace {

constexpr float kPlatformEdge = 1.7f;
constexpr float kPlatformLength = 70.0f;
constexpr float kDeckHeight = 1.1f;
constexpr int kPassengersPerGroup = 4;

// Calls MoveDoors() on its first frame: the scene's binding that starts the boarding.
class BoardingStarter : public engine::Behaviour {
  public:
    engine::Ref<game::NeveMesh> neve;
    void onFirstFrame() override {
        if (neve) neve->MoveDoors();
    }
};

void addMesh(engine::SceneObject& o, engine::Mesh mesh,
             const std::shared_ptr<engine::Material>& material) {
    o.add<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)), material);
}

// A passenger: legs, body and head on a "Body" child that bobs while walking.
engine::SceneObject& passenger(engine::SceneObject& parent, bool female, glm::vec4 clothes,
                               const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject& o = parent.createChild(female ? "FemalePassenger" : "MalePassenger");
    engine::SceneObject& body = o.createChild("Body");
    engine::Mesh m;
    const glm::vec4 skin{0.93f, 0.76f, 0.62f, 1};
    const glm::vec4 trousers{0.2f, 0.22f, 0.3f, 1};
    engine::meshes::append(m, engine::meshes::box({0.36f, 0.8f, 0.22f}),
                           glm::translate(glm::mat4(1.0f), {0, 0.4f, 0}), trousers);
    if (female) {
        engine::meshes::append(m, engine::meshes::cone(0.34f, 0.7f, 10),
                               glm::translate(glm::mat4(1.0f), {0, 1.0f, 0}), clothes);
    } else {
        engine::meshes::append(m, engine::meshes::box({0.46f, 0.65f, 0.26f}),
                               glm::translate(glm::mat4(1.0f), {0, 1.12f, 0}), clothes);
    }
    engine::meshes::append(m, engine::meshes::sphere(0.16f, 10, 6),
                           glm::translate(glm::mat4(1.0f), {0, 1.6f, 0}), skin);
    addMesh(body, std::move(m), material);

    const engine::AnimationClip idle{
        .tracks = {{.path = "Body",
                    .channel = engine::AnimationTrack::Channel::Position,
                    .keys = {{0.0f, {0, 0, 0}}}}}};
    const engine::AnimationClip walk{
        .tracks = {{.path = "Body",
                    .channel = engine::AnimationTrack::Channel::Position,
                    .keys = {{0.0f, {0, 0, 0}}, {0.25f, {0, 0.07f, 0}}, {0.5f, {0, 0, 0}}}}},
        .loop = true};
    o.add<engine::Animator>(
        engine::AnimatorDef{.states = {{"Idle", idle}, {"Walk", walk}},
                            .transitions = {{.from = "Idle",
                                             .to = "Walk",
                                             .parameter = "Walk",
                                             .when = engine::AnimatorTransition::When::IsTrue},
                                            {.from = "Walk",
                                             .to = "Idle",
                                             .parameter = "Walk",
                                             .when = engine::AnimatorTransition::When::IsFalse}}});
    o.add<engine::NavAgent>(
        engine::NavAgentDef{.speed = 1.4f, .acceleration = 3.0f, .stoppingDistance = 0.3f});
    return o;
}

// The station building beside the right platform, in its own frame: floor at y = 0 (the deck's
// height), the front wall at x = -4 facing the track (-x), 20 m along the track. A stone
// plinth, cream walls with framed windows and a door, a pitched roof, a canopy on posts over
// the platform and a name board hanging from the canopy's edge. One mesh, vertex-coloured, so
// the whole building is one draw.
engine::Mesh stationMesh() {
    using engine::meshes::append;
    using engine::meshes::box;
    constexpr glm::vec4 kStone{0.55f, 0.53f, 0.5f, 1}, kWall{0.93f, 0.86f, 0.7f, 1},
        kTrim{0.97f, 0.97f, 0.95f, 1}, kGlass{0.3f, 0.45f, 0.6f, 1}, kDoor{0.42f, 0.25f, 0.14f, 1},
        kRoof{0.6f, 0.2f, 0.16f, 1}, kCanopy{0.24f, 0.35f, 0.3f, 1}, kBoard{0.12f, 0.25f, 0.55f, 1};
    constexpr float kFront = -4.0f, kLength = 20.0f, kWallHeight = 4.2f;
    const auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    engine::Mesh m;
    append(m, box({8.4f, kDeckHeight, kLength + 0.4f}), at({0, -kDeckHeight / 2, 0}), kStone);
    append(m, box({8.0f, kWallHeight, kLength}), at({0, kWallHeight / 2, 0}), kWall);
    append(m, box({8.2f, 0.25f, kLength + 0.2f}), at({0, kWallHeight, 0}), kTrim);
    // Pitched roof: two slabs meeting over the middle of the building, ridge along the track.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::mat4 slab = glm::rotate(at({side * 2.15f, kWallHeight + 1.0f, 0}),
                                           glm::radians(-side * 25.0f), glm::vec3(0, 0, 1));
        append(m, box({4.9f, 0.3f, kLength + 1.0f}), slab, kRoof);
    }
    // The gable walls under the roof: a square prism turned on its edge and flattened to the
    // roof's pitch; its lower half lies inside the walls.
    const float rise = 4.0f * std::tan(glm::radians(25.0f));
    append(m, box({5.657f, 5.657f, kLength - 0.05f}),
           glm::rotate(glm::scale(at({0, kWallHeight, 0}), {1, rise / 4.0f, 1}),
                       glm::radians(45.0f), glm::vec3(0, 0, 1)),
           kWall);
    append(m, box({0.9f, 1.6f, 0.9f}), at({1.5f, kWallHeight + 1.9f, 6.0f}), kStone);
    // Framed windows: four on the front and the back (the door between the front ones), two on
    // each end. `out` is the wall's outward direction, along x or z.
    const auto window = [&](glm::vec3 centre, glm::vec3 out) {
        const glm::vec3 across = glm::abs(glm::vec3(out.z, 0, out.x));
        const auto sized = [&](float thick, float height, float width) {
            return glm::abs(out) * thick + glm::vec3(0, height, 0) + across * width;
        };
        append(m, box(sized(0.1f, 1.8f, 1.9f)), at(centre + out * 0.03f), kTrim);
        append(m, box(sized(0.1f, 1.5f, 1.6f)), at(centre + out * 0.07f), kGlass);
        append(m, box(sized(0.3f, 0.12f, 2.0f)), at(centre + out * 0.12f - glm::vec3(0, 0.95f, 0)),
               kTrim);
    };
    for (const float z : {-7.5f, -4.0f, 4.0f, 7.5f}) {
        window({kFront, 2.3f, z}, {-1, 0, 0});
        window({-kFront, 2.3f, z}, {1, 0, 0});
    }
    for (const float x : {-2.0f, 2.0f}) {
        window({x, 2.3f, -kLength / 2}, {0, 0, -1});
        window({x, 2.3f, kLength / 2}, {0, 0, 1});
    }
    append(m, box({0.1f, 2.9f, 2.1f}), at({kFront - 0.03f, 1.45f, 0}), kTrim);
    append(m, box({0.1f, 2.7f, 1.8f}), at({kFront - 0.07f, 1.35f, 0}), kDoor);
    append(m, box({0.14f, 0.12f, 0.12f}), at({kFront - 0.14f, 1.3f, 0.6f}), kTrim);
    // The canopy reaches over the platform to a metre short of its edge, on a row of posts.
    constexpr float kCanopyHeight = 3.6f, kCanopyEdge = -8.6f;
    const float canopyDepth = kFront - kCanopyEdge;
    append(m, box({canopyDepth, 0.2f, kLength - 2.0f}),
           at({(kFront + kCanopyEdge) / 2, kCanopyHeight, 0}), kCanopy);
    append(m, box({0.15f, 0.4f, kLength - 2.0f}), at({kCanopyEdge, kCanopyHeight - 0.1f, 0}),
           kTrim);
    for (float z = -8.0f; z <= 8.0f; z += 4.0f)
        append(m, engine::meshes::cylinder(0.1f, kCanopyHeight, 8),
               at({kCanopyEdge + 0.4f, kCanopyHeight / 2, z}), kCanopy);
    // The name board: blue with a white border and white strokes standing for its lettering.
    append(m, box({0.1f, 0.9f, 5.0f}), at({kCanopyEdge - 0.05f, kCanopyHeight - 0.75f, 0}), kTrim);
    append(m, box({0.1f, 0.7f, 4.8f}), at({kCanopyEdge - 0.1f, kCanopyHeight - 0.75f, 0}), kBoard);
    for (int letter = 0; letter < 7; ++letter)
        append(m, box({0.05f, 0.36f, 0.38f}),
               at({kCanopyEdge - 0.16f, kCanopyHeight - 0.75f,
                   (static_cast<float>(letter) - 3.0f) * 0.6f}),
               kTrim);
    return m;
}

void buildStation(engine::SceneObject& world, ModelKit& kit) {
    engine::SceneObject& ground = world.createChild("Ground");
    addMesh(
        ground,
        [] {
            engine::Mesh m;
            engine::meshes::append(m, engine::meshes::plane({240, 240}), glm::mat4(1.0f),
                                   {0.42f, 0.58f, 0.32f, 1});
            return m;
        }(),
        kit.material());

    std::vector<glm::vec3> centreline;
    for (float z = -90.0f; z <= 90.0f; z += 2.0f) centreline.push_back({0, 0, z});
    world.createChild("Rails").add<engine::MeshRenderer>(kit.railsMesh(centreline), kit.material());

    engine::SceneObject& right = kit.platform(world, kPlatformLength);
    right.transform().setLocalPosition({kPlatformEdge, 0, -0.5f * kPlatformLength});
    engine::SceneObject& left = kit.platform(world, kPlatformLength);
    left.transform().setLocalPosition({-kPlatformEdge, 0, 0.5f * kPlatformLength});
    left.transform().setLocalEuler({0, 180, 0});

    engine::SceneObject& station = world.createChild("Station");
    station.transform().setLocalPosition({kPlatformEdge + 9.5f, kDeckHeight, 0});
    addMesh(station, stationMesh(), kit.material());
}

// The six trains in garage order, each under its own root so that NeveMesh can show one.
std::vector<engine::Ref<engine::SceneObject>> buildTrains(engine::Scene& scene) {
    std::vector<engine::Ref<engine::SceneObject>> trains;
    for (int i = 0; i < kTrainModelCount; ++i) {
        engine::SceneObject& root = scene.create("Train" + std::to_string(i));
        buildTrain(root, i, true);
        trains.emplace_back(&root);
    }
    return trains;
}

void buildPassengers(engine::Scene& scene, game::NeveMesh& neve,
                     const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject& target1 = scene.create("Target1");
    target1.transform().setLocalPosition({kPlatformEdge + 0.6f, kDeckHeight, 1.0f});
    engine::SceneObject& target2 = scene.create("Target2");
    target2.transform().setLocalPosition({-kPlatformEdge - 0.6f, kDeckHeight, 1.0f});
    neve.Target1 = &target1;
    neve.Target2 = &target2;

    const glm::vec4 clothes[] = {{0.8f, 0.2f, 0.2f, 1},
                                 {0.2f, 0.45f, 0.8f, 1},
                                 {0.9f, 0.7f, 0.15f, 1},
                                 {0.3f, 0.65f, 0.35f, 1}};
    engine::SceneObject& group = scene.create("Passengers");
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kPlatformEdge + 2.8f : -kPlatformEdge - 2.8f;
        for (int i = 0; i < kPassengersPerGroup; ++i) {
            const bool female = i % 2 == 1;
            engine::SceneObject& p = passenger(group, female, clothes[(i + side) % 4], material);
            p.transform().setLocalPosition({x + 0.5f * static_cast<float>(i % 2), kDeckHeight,
                                            -14.0f + 8.0f * static_cast<float>(i)});
            auto* agent = p.get<engine::NavAgent>();
            (side == 0 ? neve.agent1 : neve.agent2).emplace_back(agent);
            (female ? neve.FemaleAnim : neve.MaleAnim).emplace_back(p.get<engine::Animator>());
        }
    }
}

void buildCameras(engine::Scene& scene, game::NeveMesh& neve) {
    // The platform view stays; the door view, drawn above it, goes off when the walk starts.
    engine::SceneObject& platformView = scene.create("PlatformCamera");
    platformView.tag = "MainCamera";
    platformView.add<engine::Camera>(engine::CameraDef{.fieldOfView = 55, .depth = 0});
    // Down the line from behind the train and above it: both platforms' passengers either side
    // of the train, the station beyond them on the right.
    platformView.transform().setLocalPosition({-3.0f, 8.5f, -26.0f});
    platformView.transform().lookAt({0.5f, 1.5f, 2.0f});

    engine::SceneObject& doorView = scene.create("DoorCamera");
    doorView.add<engine::Camera>(engine::CameraDef{.fieldOfView = 45, .depth = 1});
    doorView.transform().setLocalPosition({7, 3.2f, 9});
    doorView.transform().lookAt({1.5f, 2.3f, 0});
    neve.Cam = &doorView;
}

void buildCanvas(engine::Scene& scene, game::NeveMesh& neve) {
    engine::SceneObject& canvas = scene.create("BoardingCanvas");
    canvas.add<engine::Canvas>();

    // The closing panel waits above the screen and slides down over it on "true". The canvas
    // is 1920 units wide and taller than 1080 on screens squarer than 16:9 (1440 at 4:3), so
    // the panel waits 1920 units up, above the top of any landscape screen.
    constexpr float kAbove = 1920.0f;
    engine::SceneObject& panel = canvas.createChild("ClosingPanel");
    panel.add<engine::UiRect>(
        engine::UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    panel.transform().setLocalPosition({0, kAbove, 0});
    panel.add<engine::Image>(
        engine::ImageDef{.colour = {0.08f, 0.1f, 0.16f, 1}, .raycastTarget = false});
    engine::SceneObject& caption = panel.createChild("Caption");
    caption.add<engine::UiRect>(engine::UiRectDef{.size = {1400, 200}});
    caption.add<engine::Text>(engine::TextDef{
        .text = "All aboard!", .fontSize = 96, .colour = {1, 0.85f, 0.3f, 1}, .bold = true});
    const auto slide = [](float from, float to) {
        return engine::AnimationClip{
            .tracks = {{.channel = engine::AnimationTrack::Channel::Position,
                        .keys = {{0.0f, {0, from, 0}}, {0.6f, {0, to, 0}}}}}};
    };
    neve.PanelAnim = &panel.add<engine::Animator>(engine::AnimatorDef{
        .states = {{"Open", slide(kAbove, kAbove)}, {"Closed", slide(kAbove, 0)}},
        .transitions = {{.from = "Open",
                         .to = "Closed",
                         .parameter = "true",
                         .when = engine::AnimatorTransition::When::IsTrue}}});

    engine::SceneObject& tutorial = canvas.createChild("BoardingTutorial");
    tutorial.tag = "Tutorial";
    tutorial.add<engine::UiRect>(engine::UiRectDef{.size = {1100, 420}});
    tutorial.transform().setLocalPosition({0, -250, 0});
    tutorial.add<engine::Image>(engine::ImageDef{
        .colour = {0.96f, 0.96f, 0.98f, 0.95f}, .sprite = "panel", .cornerRadius = 36});
    engine::SceneObject& message = tutorial.createChild("Message");
    message.add<engine::UiRect>(engine::UiRectDef{.size = {1000, 200}});
    message.transform().setLocalPosition({0, 70, 0});
    message.add<engine::Text>(
        engine::TextDef{.text = "Your passengers are boarding. Next you drive: stop with the whole "
                                "train inside the platform.",
                        .fontSize = 40});
    auto& ok = ui::button(tutorial, "TutorialOkButton", "OK", {360, 110}, {0.5f, 0.5f}, {0, -120},
                          ui::kGreen);
    neve.TutorialOb = &tutorial;
    neve.subscribe(ok.onClick, [&neve] { neve.OffTutorialPanel(); });
}

}  // namespace

void buildBoardingScene(engine::Scene& scene) {
    addSceneLoader(scene);
    ModelKit kit;
    buildStation(scene.create("Station"), kit);

    auto& neve = scene.create("NeveMesh").add<game::NeveMesh>();
    neve.Trains = buildTrains(scene);
    buildPassengers(scene, neve, kit.material());
    buildCameras(scene, neve);
    buildCanvas(scene, neve);
    for (int i = 0; i < game::kLevelsPerMode; ++i) {
        neve.CitySceanNames.push_back(levelSceneName(LevelMode::City, i));
        neve.HillSceanNames.push_back(levelSceneName(LevelMode::Hill, i));
    }
    scene.create("BoardingStarter").add<BoardingStarter>().neve = &neve;
    addBoardingSounds(scene);
}

}  // namespace content
