// The level's cameras, under one root tagged "CameraRoot". The HUD's CAM button steps the root's
// CameraChangeScript through the four views, in this order:
//   0. "ChaseCamera": the chase view behind the train, shown at start. Its CameraBrain shows
//      the rig's "ChaseView" virtual camera, whose CameraTargetScript hands it the train's
//      look point on the first frame. It rides high behind and beside the engine and aims at
//      the track some way ahead of the nose, so the engine sits in the lower part of the
//      picture and the line in front (signals, crossings, the platform) above it: what a
//      player needs to judge when to brake;
//   1. "CabCamera": the driver's view, its own virtual camera (facing the way the train heads,
//      at a higher priority than the chase view, so it is on top whenever it is shown) and its
//      own brain. It rides on the shown engine's "CabEye", which each model places at a
//      driver's eye height just clear of its front end: the trains differ in shape, and an eye
//      inside the body would see only the back of the windscreen;
//   2. "OrbitCamera": the free orbit view, turned and zoomed by the player through the
//      CameraMovenent on "OrbitRig", which stays active so that the view keeps following the
//      train while another camera is shown. It reads the mouse and touches only while its view
//      is on screen (a drag on another view, or the press on a HUD button, must not turn it),
//      and it turns no lower than a few degrees below level, so it never looks up from under
//      the ground;
//   3. "AroundCamera": MyCamera's orbit, gliding in behind the train and then circling it
//      slowly by itself (a drag turns it), on the physics steps. Every second its ray looks
//      for scenery tagged "obstacle" between it and the train and fades the last one it hit.
// SignalManager.Camers holds the first three, as the level start expects. Every camera object
// is tagged "MainCamera" and only the one shown is active, so the main camera is always the
// camera on screen. The views are placed around the start of the track, where the trains stand
// when the level begins.
#include "content/level_scene.h"
#include "engine/camera.h"
#include "level/CameraChangeScript.h"
#include "level/CameraMovenent.h"
#include "level/CameraTargetScript.h"
#include "level/MyCamera.h"
#include "services/camera_rig/camera_brain.h"
#include "services/camera_rig/virtual_camera.h"

namespace content {
namespace {

engine::SceneObject& cameraObject(engine::SceneObject& root, const char* name, float fieldOfView) {
    engine::SceneObject& o = root.createChild(name);
    o.tag = "MainCamera";
    o.add<engine::Camera>(
        engine::CameraDef{.fieldOfView = fieldOfView, .nearClip = 0.2f, .farClip = 2500.0f});
    return o;
}

// Hands the cab view the shown engine's eye point when the view is first shown.
class CabEyeTarget : public engine::Behaviour {
  public:
    engine::Ref<camera_rig::VirtualCamera> rig;

    void onFirstFrame() override {
        engine::SceneObject* engine = runtime().findWithTag("TrainEngine");
        engine::SceneObject* eye = engine ? engine->child("CabEye") : nullptr;
        if (eye && rig) rig->setFollow(eye);
    }
};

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
        camera_rig::VirtualCameraDef{.priority = 10,
                                     .offset = chaseOffset,
                                     .damping = 0.35f,
                                     .lookDamping = 0.1f,
                                     .fieldOfView = 60,
                                     .lookOffset = chaseAim});
    chaseView.add<game::CameraTargetScript>()._cam = &chaseRig;

    engine::SceneObject& cab = cameraObject(root, "CabCamera", 65.0f);
    auto& cabRig =
        cab.add<camera_rig::VirtualCamera>(camera_rig::VirtualCameraDef{.priority = 20,
                                                                        .offset = {0, 0, 0},
                                                                        .damping = 0.0f,
                                                                        .lookDamping = 0.05f,
                                                                        .fieldOfView = 65,
                                                                        .faceTargetHeading = true});
    cab.add<camera_rig::CameraBrain>();
    cab.add<CabEyeTarget>().rig = &cabRig;
    cab.setActive(false);

    engine::SceneObject& orbit = cameraObject(root, "OrbitCamera", 28.0f);
    orbit.transform().setPosition(start - ahead * 14.0f + glm::vec3(0, 5, 0));
    orbit.transform().lookAt(start);
    auto& orbitRig = root.createChild("OrbitRig").add<game::CameraMovenent>();
    orbitRig.sceneCamera = orbit.get<engine::Camera>();
    orbitRig.canRotate = false;
    // The look point stands 3 m over the rails and the view starts some 17 m from it: past
    // 5 degrees below level the camera would sink under the ground.
    orbitRig.maxXRotAngle = 5.0f;
    orbit.setActive(false);

    engine::SceneObject& around = cameraObject(root, "AroundCamera", 55.0f);
    around.transform().setPosition(start - ahead * 12.0f + glm::vec3(0, 4, 0));
    around.transform().lookAt(start);
    auto& aroundRig = around.add<game::MyCamera>();
    aroundRig.Rotation.IsPlayer = true;
    around.setActive(false);

    auto& cycle = root.add<game::CameraChangeScript>();
    cycle.cameras = {&chase, &cab, &orbit, &around};
    build.cameras = {&chase, &cab, &orbit};
    build.nextCamera = [cycleRef = engine::Ref<game::CameraChangeScript>(&cycle),
                        rigRef = engine::Ref<game::CameraMovenent>(&orbitRig),
                        orbitRef = engine::Ref<engine::SceneObject>(&orbit)] {
        if (cycleRef) cycleRef->ChangeCameraTrain();
        if (rigRef) rigRef->canRotate = orbitRef && orbitRef->activeSelf();
    };
}

}  // namespace content
