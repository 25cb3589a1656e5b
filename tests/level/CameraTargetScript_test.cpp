// The chase view's target: the look point handed to the rig's virtual camera on the first
// frame, which the brain on the main camera then follows.
#include "level/CameraTargetScript.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/runtime.h"
#include "services/camera_rig/camera_brain.h"

namespace {

TEST(CameraTargetScript, HandsTheLookPointToTheVirtualCamera) {
    engine::Runtime rt;
    auto& look = rt.createObject("LookPoint");
    look.tag = "LookPoint";
    look.transform().setLocalPosition({0, 2, 100});
    auto& main = rt.createObject("Main Camera");
    main.tag = "MainCamera";
    main.add<engine::Camera>();
    main.add<camera_rig::CameraBrain>();
    // With the look point at (0, 2, 100), this offset should put the main camera at (0, 5, 90),
    // the values checked below.
    auto& chase = rt.createObject("chase").add<camera_rig::VirtualCamera>(
        camera_rig::VirtualCameraDef{.offset = {0, 3, -10}});
    // The virtual camera has to be set before the first frame, as that is when the script hands
    // over the target.
    rt.createObject("target").add<game::CameraTargetScript>()._cam = &chase;
    // One frame is enough for both halves: the script sets the target and the brain places the
    // main camera by it.
    rt.frame(1.0f / 60);
    EXPECT_EQ(chase.follow.get(), &look);
    const glm::vec3 at = main.transform().position();
    EXPECT_NEAR(at.z, 90.0f, 1e-3f);
    EXPECT_NEAR(at.y, 5.0f, 1e-3f);
}

TEST(CameraTargetScript, WithoutALookPointTheCameraKeepsItsTargetAndALineSaysWhy) {
    engine::Runtime rt;
    auto& old = rt.createObject("old target");
    auto& chase = rt.createObject("chase").add<camera_rig::VirtualCamera>();
    // A target set beforehand shows the difference between leaving it alone and overwriting it
    // with nothing.
    chase.follow = &old;
    rt.createObject("target").add<game::CameraTargetScript>()._cam = &chase;
    rt.frame(1.0f / 60);
    EXPECT_EQ(chase.follow.get(), &old);
    EXPECT_TRUE(rt.log().contains("CameraTargetScript: no \"LookPoint\" to follow"));
}

}  // namespace
