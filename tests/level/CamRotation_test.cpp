// The orbit controller MyCamera steps: ClampAngle, the glide-in that ends in a snap, pitch
// limits while orbiting but not while gliding, idle rotation counted per step, the re-glide
// after a disable, and the choice of orbit centre with its fallbacks.
#include "level/CamRotation.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "level/MyCamera.h"
#include "menu/MoveCameraToNext.h"

namespace {

using game::CamRotation;

TEST(CamRotation, ClampAngleWrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // The wrap adds or takes off 360 once at most: -725 becomes -365, not -5. Exactly 360 and -360
    // are left as they are. The wrap comes before the clamp, so 370 in [-400, 400] gives 10.
    const Case cases[] = {
        {10, -3, 25, 10},      {-10, -3, 25, -3},         {40, -3, 25, 25},
        {-3, -3, 25, -3},      {25, -3, 25, 25},          {-370, -400, 400, -10},
        {370, -400, 400, 10},  {-725, -1000, 1000, -365}, {725, -1000, 1000, 365},
        {360, -400, 400, 360}, {-360, -400, 400, -360},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CamRotation::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// A MyCamera orbiting a look point at the origin, stepped at the physics rate.
struct Orbit {
    // Must stay the first member: the references below are initialised in declaration order, and
    // each is built from one above it.
    engine::Runtime rt;
    engine::SceneObject& look = rt.createObject("look");
    engine::SceneObject& cam = rt.createObject("camera");
    game::MyCamera& my = cam.add<game::MyCamera>();
    CamRotation& rot = my.Rotation;

    Orbit() {
        look.tag = "LookPoint";
        rot.IsPlayer = true;
        // Well away from the orbit position, so that the glide-in has some distance to cover.
        cam.transform().setLocalPosition({30, 20, -30});
    }
    void steps(int n) {
        // A frame exactly one physics step long runs one step, so n counts steps.
        for (int i = 0; i < n; ++i) rt.frame(engine::Clock::kPhysicsStep);
    }
    glm::vec3 at() const { return cam.transform().position(); }
};

TEST(CamRotation, GlidesInThenSnapsToTheOrbitPositionOnEveryStep) {
    Orbit o;
    // Idle rotation would turn the yaw, and with it the orbit position that the gap is measured
    // against.
    o.rot.idleRotation = false;
    o.steps(1);
    EXPECT_TRUE(o.rot.Arrange);
    float lastGap = glm::length(o.at() - o.rot.position);
    EXPECT_GT(lastGap, 1.0f) << "one step covers only part of the way";
    int glided = 1;
    // The cap stops a glide that never ends from hanging the test; the assertion after the loop
    // then fails instead.
    while (o.rot.Arrange && glided < 2000) {
        o.steps(1);
        const float gap = glm::length(o.at() - o.rot.position);
        EXPECT_LE(gap, lastGap + 1e-4f);
        lastGap = gap;
        ++glided;
    }
    ASSERT_FALSE(o.rot.Arrange);
    const glm::vec3 gap = glm::abs(o.at() - o.rot.position);
    // The glide ends on a per-axis test, not on distance: a gap of 0.4 on each axis passes, though
    // its length is about 0.69.
    EXPECT_TRUE(gap.x < 0.5f && gap.y < 0.5f && gap.z < 0.5f);
    for (int i = 0; i < 5; ++i) {
        o.steps(1);
        EXPECT_EQ(o.at(), o.rot.position) << "snapped, step " << i;
    }
}

TEST(CamRotation, PitchStaysInLimitsWhileOrbitingButNotWhileGliding) {
    Orbit o;
    // A pitch of 40 lies outside the orbiting limits of -3 to 25, so any clamping during the glide
    // would show.
    o.rot.RoationMinMax = {0, 40};
    o.rt.input().setMouseButton(0, true);
    o.steps(3);
    EXPECT_FLOAT_EQ(o.rot.RoationMinMax.y, 40.0f) << "gliding in uses the stored angles";
    // Ends the glide by hand, so the next step already orbits and clamps the pitch.
    o.rot.Arrange = false;
    // Large moves push the pitch against its limits. A negative mouseY raises it, so the last -50
    // ends at the upper limit of 25.
    for (float mouseY : {-50.0f, 80.0f, -50.0f}) {
        o.rt.input().addMouseAxes({1, mouseY});
        o.steps(1);
        EXPECT_GE(o.rot.RoationMinMax.y, -3.0f);
        EXPECT_LE(o.rot.RoationMinMax.y, 25.0f);
    }
    EXPECT_FLOAT_EQ(o.rot.RoationMinMax.y, 25.0f);
    // Each of the three steps adds 1 * 200 * 0.02 = 4 degrees of yaw, 12 in all. Yaw has no such
    // clamp here.
    EXPECT_FLOAT_EQ(o.rot.RoationMinMax.x, 3 * 200 * 0.02f);
}

TEST(CamRotation, IdleRotationIsCountedPerStepNotPerSecond) {
    // These frames hold 1, 2 and 5 physics steps. The loops below run 50, 25 and 10 frames, which
    // is 50 steps each time, so the results must agree.
    for (float frame : {0.02f, 0.04f, 0.1f}) {
        Orbit o;
        o.rot.Arrange = false;
        // Adding 0.5 rounds to the nearest count. A quotient that falls just under 5 would
        // otherwise be cut to 4.
        const int stepsPerFrame = static_cast<int>(frame / 0.02f + 0.5f);
        for (int i = 0; i < 50 / stepsPerFrame; ++i) o.rt.frame(frame);
        // 50 steps reach the wait of 1 without passing it.
        EXPECT_NEAR(o.rot.idleTimer, 1.0f, 1e-4f) << frame;
        const float yaw = o.rot.RoationMinMax.x;
        EXPECT_FLOAT_EQ(yaw, 47.0f) << frame;
        // Ten more steps take the timer past its wait, and only then does the yaw start to turn.
        for (int i = 0; i < 10 / stepsPerFrame; ++i) o.rt.frame(frame);
        EXPECT_GT(o.rot.RoationMinMax.x, yaw) << frame;
        EXPECT_GT(o.rot.idleSmooth, 0.0f);
    }
}

TEST(CamRotation, DisabledAndEnabledAgainGlidesInOnceMore) {
    Orbit o;
    o.rot.Arrange = false;
    o.steps(2);
    // Disabling sets Arrange again, which is what makes the camera glide after the next enable.
    // Until then the steps leave the camera where it stopped.
    o.rot.SetEnable(false);
    const glm::vec3 stopped = o.at();
    o.steps(2);
    EXPECT_TRUE(o.rot.Arrange);
    EXPECT_EQ(o.at(), stopped);
    o.rot.SetEnable(true);
    // Moved far off so that the two outcomes differ: a snap would close the gap to zero in one
    // step, while a glide leaves more than 1.
    o.cam.transform().setLocalPosition({100, 0, 0});
    o.steps(1);
    EXPECT_GT(glm::length(o.at() - o.rot.position), 1.0f) << "gliding, not snapping";
}

TEST(CamRotation, OrbitCentreFallsBackToTheLookPointThenToANewCamTarget) {
    {
        engine::Runtime rt;
        // The instance is static, so a garage from an earlier test could still be registered and
        // be chosen over the look point.
        game::MoveCameraToNext::instance.reset();
        auto& look = rt.createObject("look");
        look.tag = "LookPoint";
        auto& cam = rt.createObject("camera");
        auto& my = cam.add<game::MyCamera>();
        rt.frame(0.02f);
        EXPECT_EQ(my.Rotation.targetObject.get(), &look) << "no garage: the look point";
    }
    {
        engine::Runtime rt;
        auto& garage = rt.createObject("garage").add<game::MoveCameraToNext>();
        // Used as the index into Trains: 1 picks the second entry as the orbit centre and is
        // copied to No.
        garage.CurrentTrain = 1;
        auto& second = rt.createObject("train 1");
        auto& spot = rt.createObject("default location");
        // The x and y of this position are taken as the starting angles, so the camera begins at
        // yaw 120 and pitch 15.
        spot.transform().setLocalPosition({120, 15, 0});
        auto& cam = rt.createObject("camera");
        auto& my = cam.add<game::MyCamera>();
        my.Rotation.Trains = {&rt.createObject("train 0"), &second};
        my.Rotation.defaultLocation = &spot;
        rt.frame(0.02f);
        EXPECT_EQ(my.Rotation.targetObject.get(), &second);
        EXPECT_EQ(my.Rotation.No, 1);
        EXPECT_EQ(my.Rotation.RoationMinMax, glm::vec2(120, 15));
    }
    {
        engine::Runtime rt;
        auto& cam = rt.createObject("camera");
        cam.transform().setLocalPosition({0, 0, 0});
        auto& my = cam.add<game::MyCamera>();
        // Nothing in this scene carries the LookPoint tag, so the controller has to create a
        // centre of its own. The camera is at the origin, so the new object's z is its distance
        // ahead.
        my.Rotation.IsPlayer = true;
        rt.frame(0.02f);
        ASSERT_TRUE(my.Rotation.targetObject);
        EXPECT_EQ(my.Rotation.targetObject->name, "Cam Target");
        const glm::vec3 at = my.Rotation.targetObject->transform().position();
        EXPECT_NEAR(at.z, 8.0f, 1e-4f) << "ahead of the camera by the average distance";
    }
}

}  // namespace
