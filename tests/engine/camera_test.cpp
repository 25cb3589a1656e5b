// Camera lookups: the main camera and the camera the renderer draws.
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {

using engine::Camera;
using engine::CameraDef;

// Creates cameras in a fresh runtime, changes one condition at a time and looks them up again. No
// frame runs in between, so the lookups must see tags, enabling, activity and destruction straight
// away.
TEST(Camera, MainIsTheActiveEnabledCameraTaggedMainCamera) {
    engine::Runtime rt;
    EXPECT_EQ(Camera::main(rt), nullptr);

    // An enabled camera without the tag must not be picked as a fallback.
    rt.createObject("side").add<Camera>();
    auto& rig = rt.createObject("rig");
    rig.tag = "MainCamera";
    EXPECT_EQ(Camera::main(rt), nullptr) << "a tagged object without a camera";

    auto& lens = rt.createObject("lens");
    lens.tag = "MainCamera";
    auto& camera = lens.add<Camera>();
    EXPECT_EQ(Camera::main(rt), &camera);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);

    camera.setEnabled(false);
    EXPECT_EQ(Camera::main(rt), nullptr);
    camera.setEnabled(true);
    lens.setActive(false);
    EXPECT_EQ(Camera::main(rt), nullptr);
}

TEST(Camera, RenderingIsTheActiveEnabledCameraOfHighestDepth) {
    engine::Runtime rt;
    auto& low = rt.createObject("low").add<Camera>(CameraDef{.depth = -1});
    auto& high = rt.createObject("high").add<Camera>(CameraDef{.depth = 2});
    auto& tie = rt.createObject("tie").add<Camera>(CameraDef{.depth = 2});
    // The newer camera of equal depth takes over only once the older one drops out below.
    EXPECT_EQ(Camera::rendering(rt), &high) << "of equal depths the older one";

    // The three ways to drop out are tried in turn: inactive object, disabled component, destroyed
    // object.
    high.object().setActive(false);
    EXPECT_EQ(Camera::rendering(rt), &tie);
    tie.setEnabled(false);
    EXPECT_EQ(Camera::rendering(rt), &low);
    rt.destroy(low.object());
    EXPECT_EQ(Camera::rendering(rt), nullptr);
}

}  // namespace
