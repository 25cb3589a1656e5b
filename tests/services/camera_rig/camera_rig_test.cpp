// The camera rig: a brain on the main camera showing the live virtual camera of highest
// priority, the virtual cameras' follow, look and damping, and the damping curves themselves.
// Frames are 1/60 s; a "train" here is a plain object moved by hand between frames.
#include "services/camera_rig/camera_rig.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/camera.h"
#include "services/camera_rig/camera_brain.h"
#include "services/camera_rig/virtual_camera.h"

namespace {

using camera_rig::CameraBrain;
using camera_rig::VirtualCamera;
using camera_rig::VirtualCameraDef;

constexpr float kFrame = 1.0f / 60.0f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are built in declaration order, so rt has to stay first: train and mainCamera are
// references to objects it makes.
struct Rig {
    engine::Runtime rt;
    engine::SceneObject& train = rt.createObject("train");
    engine::SceneObject& mainCamera = makeMain();

    engine::SceneObject& makeMain() {
        auto& o = rt.createObject("Main Camera");
        o.tag = "MainCamera";
        o.add<engine::Camera>();
        o.add<CameraBrain>();
        return o;
    }
    // A null target gives a view that follows nothing and stays where its own transform puts it.
    VirtualCamera& view(const char* name, const VirtualCameraDef& def,
                        engine::SceneObject* target) {
        auto& o = rt.createObject(name);
        auto& cam = o.add<VirtualCamera>(def);
        cam.setFollow(target);
        return cam;
    }
    // Reads the main camera, not a virtual one, so a position seen here has gone through the
    // brain.
    glm::vec3 shownAt() const { return mainCamera.transform().position(); }
    CameraBrain& brain() const { return *mainCamera.get<CameraBrain>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
};

TEST(CameraRig, BrainShowsTheFollowingCameraBehindItsTarget) {
    Rig r;
    r.train.transform().setLocalPosition({10, 0, 50});
    VirtualCamera& chase = r.view("chase", {.offset = {0, 4, -12}}, &r.train);
    r.frames(1);
    // The train's (10, 0, 50) plus the offset (0, 4, -12).
    expectNear(r.shownAt(), {10, 4, 38});
    const glm::vec3 look = r.mainCamera.transform().forward();
    // From (10, 4, 38) back to the train is (0, -4, 12): without a lookAt the view aims at the
    // target it follows.
    expectNear(look, glm::normalize(glm::vec3(0, -4, 12)));
    EXPECT_EQ(r.brain().liveCamera(), &chase);
}

TEST(CameraRig, HighestPriorityWinsAndTiesGoToTheLatestLive) {
    Rig r;
    VirtualCamera& low = r.view("low", {.priority = 5, .offset = {0, 0, -1}}, &r.train);
    VirtualCamera& high = r.view("high", {.priority = 20, .offset = {0, 0, -2}}, &r.train);
    VirtualCamera& other = r.view("other", {.priority = 5, .offset = {0, 0, -3}}, &r.train);
    r.frames(1);
    EXPECT_EQ(r.brain().liveCamera(), &high);

    high.object().setActive(false);
    r.frames(1);
    EXPECT_EQ(r.brain().liveCamera(), &other) << "of equal priorities the latest to go live";

    // Off and on again with no frame between, so the order of going live has to be noted at the
    // switch itself; comparing states once a frame would miss it.
    low.object().setActive(false);
    low.object().setActive(true);
    r.frames(1);
    EXPECT_EQ(r.brain().liveCamera(), &low) << "going live again brings it to the front";
    expectNear(r.shownAt(), {0, 0, -1});

    // A disabled component drops out even though its object is active, which leaves high at 20
    // against other at 1.
    low.setEnabled(false);
    other.priority = 1;
    high.object().setActive(true);
    r.frames(1);
    EXPECT_EQ(r.brain().liveCamera(), &high);
}

TEST(CameraRig, DampedCameraLagsThenSettlesAlikeAtAnyFrameRate) {
    auto settleAfter = [](float seconds, float frame) {
        Rig r;
        r.view("chase", {.offset = {0, 0, -10}, .damping = 0.5f}, &r.train);
        r.rt.frame(frame);  // goes live on its goal
        // The goal jumps from z = -10 to z = 10, a gap of 20. Had the train moved before the first
        // frame, the view would have started on the new goal with nothing to settle.
        r.train.transform().setLocalPosition({0, 0, 20});
        r.rt.advance(seconds, frame);
        return r.shownAt();
    };
    const glm::vec3 early = settleAfter(0.1f, kFrame);
    // After 0.1 s at damping 0.5 the share closed is 1 - e^-0.2, about 18 %, so z is near -6.4.
    EXPECT_GT(early.z, -10.0f);
    EXPECT_LT(early.z, 0.0f) << "the camera lags behind a target that jumped";
    // After one time constant 63 % of the gap is closed, whatever the frame length.
    EXPECT_NEAR(settleAfter(0.5f, kFrame).z, -10.0f + 20.0f * 0.632f, 0.1f);
    // Ten steps that each keep e^-0.1 of the gap leave e^-1, as thirty steps of 1/60 s do. A plain
    // linear step of 0.1 would leave 0.9^10, about 0.35, and land near 3.0 instead of 2.64,
    // outside the tolerance.
    EXPECT_NEAR(settleAfter(0.5f, 1.0f / 20.0f).z, -10.0f + 20.0f * 0.632f, 0.1f);
    // Ten time constants leave 20 * e^-10, under 0.001.
    EXPECT_NEAR(settleAfter(5.0f, kFrame).z, 10.0f, 0.01f);
}

TEST(CameraRig, CutLandsOnTheNewViewsGoalInsteadOfSweeping) {
    Rig r;
    r.view("chase", {.offset = {0, 0, -10}, .damping = 2.0f}, &r.train);
    r.frames(1);
    r.brain().setEnabled(false);  // another camera is shown meanwhile: nothing steps the view
    r.train.transform().setLocalPosition({0, 0, 500});
    r.frames(30);
    r.brain().setEnabled(true);
    r.frames(1);
    // The goal is 500 - 10. Damped from the old z = -10, one frame at damping 2 would close under
    // 1 % of the gap and show about -5.8.
    expectNear(r.shownAt(), {0, 0, 490});
}

TEST(CameraRig, OffsetTurnsWithTheTargetsHeadingOnly) {
    Rig r;
    r.view("chase", {.offset = {0, 4, -12}, .damping = 0}, &r.train);
    // Heading +x and climbing: the camera goes behind on -x and keeps its height offset.
    r.train.transform().setLocalRotation(engine::euler({-10, 90, 0}));
    r.frames(1);
    // A yaw of 90 degrees turns the offset's -12 along z into -12 along x. The pitch of -10 is
    // left out, or the height would no longer be exactly 4.
    expectNear(r.shownAt(), {-12, 4, 0});

    VirtualCameraDef world{.offset = {0, 4, -12}, .offsetInTargetFrame = false, .damping = 0};
    // The chase view is still live, so this one has to outrank it to be shown.
    world.priority = 50;
    r.view("fixed axes", world, &r.train);
    r.frames(1);
    expectNear(r.shownAt(), {0, 4, -12});
}

TEST(CameraRig, CabViewFacesTheTargetsHeading) {
    Rig r;
    r.train.transform().setLocalRotation(engine::euler({-10, 90, 0}));
    r.view("cab", {.offset = {0, 3, 5}, .damping = 0, .faceTargetHeading = true}, &r.train);
    r.frames(1);
    // The view sits 5 ahead of the train, so aiming at its target would look backwards;
    // faceTargetHeading looks along the level heading instead.
    expectNear(r.shownAt(), {5, 3, 0});
    expectNear(r.mainCamera.transform().forward(), {1, 0, 0});
}

TEST(CameraRig, FieldOfViewAndLookAtTargetComeFromTheShownCamera) {
    Rig r;
    auto& tower = r.rt.createObject("tower");
    tower.transform().setLocalPosition({0, 10, 0});
    VirtualCamera& view = r.view("view", {.fieldOfView = 35}, nullptr);
    view.transform().setLocalPosition({0, 10, -20});
    // The view stands at the tower's height, 20 behind it on z, so the expected look is exactly
    // +z.
    view.lookAt = &tower;
    r.frames(1);
    EXPECT_FLOAT_EQ(r.mainCamera.get<engine::Camera>()->fieldOfView, 35.0f);
    expectNear(r.shownAt(), {0, 10, -20});  // without a follow target the view stays put
    expectNear(r.mainCamera.transform().forward(), {0, 0, 1});
}

TEST(CameraRig, LostTargetOrNoLiveCameraLeavesTheCameraWhereItIs) {
    Rig r;
    r.mainCamera.transform().setLocalPosition({1, 2, 3});
    r.frames(1);
    expectNear(r.shownAt(), {1, 2, 3});
    EXPECT_EQ(r.brain().liveCamera(), nullptr);

    r.train.transform().setLocalPosition({0, 0, 40});
    r.view("chase", {.offset = {0, 0, -10}}, &r.train);
    r.frames(1);
    // The reference r.train must not be used after this. The view was at 40 - 10 = 30 and has to
    // hold there for the next frames.
    r.rt.destroy(r.train);
    r.frames(3);
    expectNear(r.shownAt(), {0, 0, 30});
}

}  // namespace
