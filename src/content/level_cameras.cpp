// The level's cameras, under one root tagged "CameraRoot", in SignalManager.Camers order:
//   0. "ChaseCamera": the chase view behind the train, shown at start. Its CameraBrain shows
//      the rig's "ChaseView" virtual camera, whose CameraTargetScript hands it the train's
//      look point on the first frame. It rides high behind and beside the engine and aims at
//      the track some way ahead of the nose, so the engine sits in the lower part of the
//      picture and the line in front (signals, crossings, the platform) above it: what a
//      player needs to judge when to brake;
//   1. "CabCamera": the driver's view, its own virtual camera (facing the way the train heads,
//      at a higher priority than the chase view, so it is on top whenever it is shown) and its
//      own brain;
//   2. "OrbitCamera": the free orbit view, turned and zoomed by the player through the
//      CameraMovenent on "OrbitRig", which stays active so that the view keeps following the
//      train while another camera is shown.
// Every camera object is tagged "MainCamera" and only the one shown is active, so the main
// camera is always the camera on screen. The views are placed around the start of the track,
// where the trains stand when the level begins.
#include "content/level_scene.h"

#include "engine/camera.h"
#include "level/CameraMovenent.h"
#include "level/CameraTargetScript.h"
#include "services/camera_rig/camera_brain.h"
#include "services/camera_rig/virtual_camera.h"

namespace content {
namespace {

engine::SceneObject& cameraObject(engine::SceneObject& root, const char* name, float fieldOfView) {
    engine::SceneObject& o = root.createChild(name);
    o.tag = "MainCamera";
    o.add<engine::Camera>(engine::CameraDef{.fieldOfView = fieldOfView, .nearClip = 0.2f, .farClip = 2500.0f});
    return o;
}

}  // namespace

void buildCameras(LevelBuild& build) {
    const std::string& track = build.level.spawn.track;
    const float at = build.level.spawn.at;
    const glm::vec3 start = build.pointOn(track, at) + glm::vec3(0, 3, 0);
    const glm::vec3 ahead = build.tangentOn(track, at);

    engine::SceneObject& root = build.scene.create("CameraRoot");
    root.tag = "CameraRoot";

    engine::SceneObject& chase = cameraObject(root, "ChaseCamera", 60.0f);
    chase.add<camera_rig::CameraBrain>();
    // Offsets from the look point, which stands 3 m up and 2 m ahead of the engine's middle:
    // the camera a little to the right of the line, over the first wagon, 11 m
    // above the rails, so it sees the engine's side and nose rather than the wagons' roofs; the
    // aim 17 m ahead of its nose, 0.5 m above the rails, so the line in front fills the upper
    // part of the picture.
    const glm::vec3 chaseOffset{3.5f, 8.0f, -20.0f};
    const glm::vec3 chaseAim{0, -2.5f, 22};
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    chase.transform().setPosition(start + ahead * chaseOffset.z + right * chaseOffset.x +
                                  glm::vec3(0, chaseOffset.y, 0));
    chase.transform().lookAt(start + ahead * chaseAim.z + glm::vec3(0, chaseAim.y, 0));
    engine::SceneObject& chaseView = root.createChild("ChaseView");
    auto& chaseRig = chaseView.add<camera_rig::VirtualCamera>(
        camera_rig::VirtualCameraDef{.priority = 10, .offset = chaseOffset, .damping = 0.35f, .lookDamping = 0.1f,
                                     .fieldOfView = 60, .lookOffset = chaseAim});
    chaseView.add<game::CameraTargetScript>()._cam = &chaseRig;

    engine::SceneObject& cab = cameraObject(root, "CabCamera", 65.0f);
    auto& cabRig = cab.add<camera_rig::VirtualCamera>(camera_rig::VirtualCameraDef{
        .priority = 20, .offset = {0, 0.4f, 4.2f}, .damping = 0.0f, .lookDamping = 0.05f, .fieldOfView = 65,
        .faceTargetHeading = true});
    cab.add<camera_rig::CameraBrain>();
    cab.add<game::CameraTargetScript>()._cam = &cabRig;
    cab.setActive(false);

    engine::SceneObject& orbit = cameraObject(root, "OrbitCamera", 28.0f);
    orbit.transform().setPosition(start - ahead * 14.0f + glm::vec3(0, 5, 0));
    orbit.transform().lookAt(start);
    auto& orbitRig = root.createChild("OrbitRig").add<game::CameraMovenent>();
    orbitRig.sceneCamera = orbit.get<engine::Camera>();
    orbit.setActive(false);

    build.cameras = {&chase, &cab, &orbit};
}

}  // namespace content
