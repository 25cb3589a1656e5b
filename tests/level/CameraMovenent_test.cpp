// The free orbit camera: the first-frame set-up around the look point, desktop drag and
// scroll, touch swipe and pinch, the inclusive field-of-view limits, the fixed views that only
// desktop mode sees, and following the target with input switched off.
#include "level/CameraMovenent.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Builds one finger's state for a frame. Leaving out moved gives a zero delta, which is enough for
// the pinch test because it compares positions between frames.
engine::Touch touchAt(int id, engine::TouchPhase phase, glm::vec2 at, glm::vec2 moved = {}) {
    return engine::Touch{.id = id, .phase = phase, .position = at, .deltaPosition = moved};
}

// A camera 10 units from its look point, with the rig already through its first frame. Tests
// therefore start after the set-up, with the camera at z = 10 and both angles at 0.
struct Orbit {
    engine::Runtime rt;
    engine::SceneObject& look = rt.createObject("look point");
    engine::SceneObject& cameraObject = rt.createObject("Main Camera");
    engine::Camera& camera = cameraObject.add<engine::Camera>(engine::CameraDef{.fieldOfView = 20});
    game::CameraMovenent* rig = nullptr;

    explicit Orbit(engine::InputMode mode = engine::InputMode::Desktop) {
        // Set before the rig's first frame, so that no frame runs in the wrong mode.
        rt.input().setMode(mode);
        look.tag = "LookPoint";
        look.transform().setLocalPosition({5, 1, 0});
        cameraObject.tag = "MainCamera";
        cameraObject.transform().setLocalPosition({5, 1, -10});
        rig = &rt.createObject("orbit").add<game::CameraMovenent>();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    glm::vec3 at() const { return cameraObject.transform().position(); }
    // Holds the key for exactly one frame. The release comes after that frame, so later frames
    // don't pick the view again.
    void press(engine::Key key) {
        rt.input().setKey(key, true);
        frames(1);
        rt.input().setKey(key, false);
    }
};

TEST(CameraMovenent, StartsOnTheLookPointsFrontSideAtItsDistanceLookingBack) {
    Orbit o;
    EXPECT_EQ(o.rig->sceneCamera.get(), &o.camera) << "the main camera by default";
    // The camera was placed at z = -10, a distance of 10 from the look point. The set-up keeps
    // that distance but moves it to the +z side, facing -z.
    expectNear(o.at(), {5, 1, 10});
    expectNear(o.cameraObject.transform().forward(), {0, 0, -1});
    EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, 20.0f);
    EXPECT_FLOAT_EQ(o.camera.fieldOfView, 20.0f);
}

TEST(CameraMovenent, DesktopDragTurnsWithinPitchLimitsAndScrollZoomsIn) {
    Orbit o;
    o.rt.input().setMouseButton(0, true);
    o.rt.input().addMouseAxes({2, 1});
    o.frames(1);
    // A drag turns 5 degrees per unit: mouse y 1 gives pitch 5, and mouse x 2 gives yaw 10.
    EXPECT_FLOAT_EQ(o.rig->rotX, 5.0f);
    EXPECT_FLOAT_EQ(o.rig->rotY, 10.0f);
    o.rt.input().addMouseAxes({0, 100});
    o.frames(1);
    // 5 + 100 * 5 = 505, cut to the pitch limit of 85.
    EXPECT_FLOAT_EQ(o.rig->rotX, 85.0f);
    o.rt.input().setMouseButton(0, false);
    o.rt.input().addMouseAxes({0, -100});
    o.frames(1);
    EXPECT_FLOAT_EQ(o.rig->rotX, 85.0f) << "no turn without the button";

    o.rt.input().addScroll({0, 1});
    o.frames(1);
    // One scroll unit takes 5 off the wanted angle at once, 20 to 15. The camera's own fieldOfView
    // eases towards it, hence the 120 frames before it is compared.
    EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, 15.0f);
    o.frames(120);
    EXPECT_NEAR(o.camera.fieldOfView, 15.0f, 0.01f);
    // Settled on pitch 85 and yaw 10: the camera sits along that rotation from the look point.
    expectNear(o.at(), glm::vec3(5, 1, 0) + engine::euler({85, 10, 0}) * glm::vec3(0, 0, 10),
               0.01f);
}

TEST(CameraMovenent, WantedFieldOfViewIsClampedInclusively) {
    struct Case {
        float wanted, kept;
    };
    // The limits are 6 and 30. Both end values must be kept as they are, and values just outside
    // must land on the nearer limit.
    const Case cases[] = {{6, 6}, {30, 30}, {5.5f, 6}, {31, 30}, {18, 18}};
    for (const Case& c : cases) {
        // A new rig for each case, so every one eases from the same field of view of 20.
        Orbit o;
        o.rig->cameraFieldOfView = c.wanted;
        o.frames(90);
        EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, c.kept) << c.wanted;
        EXPECT_NEAR(o.camera.fieldOfView, c.kept, 0.01f) << c.wanted;
    }
}

TEST(CameraMovenent, PinchSpreadingTenPixelsZoomsInToTheMinimum) {
    Orbit o(engine::InputMode::Touch);
    // The first frame gives the rig finger positions to compare with: 100 pixels apart here, 110
    // in the next frame, a spread of 10.
    o.rt.input().setTouches({touchAt(1, engine::TouchPhase::Began, {100, 100}),
                             touchAt(2, engine::TouchPhase::Began, {200, 100})});
    o.frames(1);
    o.rt.input().setTouches({touchAt(1, engine::TouchPhase::Moved, {95, 100}),
                             touchAt(2, engine::TouchPhase::Moved, {205, 100})});
    o.rig->canRotate = true;
    // Read the wanted value before the clamp of the after-frame step: 20 - 10 * 5.
    o.rig->maxCameraFieldOfView = 1000;
    o.rig->minCameraFieldOfView = -1000;
    o.frames(1);
    EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, -30.0f);
    // With the normal limits back, the wanted -30 is pulled up to 6. The fingers have not moved
    // since the last frame, so the pinch adds nothing.
    o.rig->maxCameraFieldOfView = 30;
    o.rig->minCameraFieldOfView = 6;
    o.frames(1);
    EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, 6.0f);
    EXPECT_EQ(o.rig->touch1OldPos, glm::vec2(95, 100));
}

TEST(CameraMovenent, TouchSwipeTurnsButFixedViewsAndKeysChangeNothing) {
    Orbit o(engine::InputMode::Touch);
    // The swipe is scaled by -10: a delta of (-1, -2) gives (10, 20). The camera then settles at
    // pitch -20 and yaw -10, the negated y and x.
    o.rt.input().setTouches({touchAt(1, engine::TouchPhase::Moved, {300, 300}, {-1, -2})});
    o.frames(1);
    EXPECT_EQ(o.rig->swipeDirection, glm::vec2(10, 20));
    // Lifting the finger stops further turning, and the 180 frames let the camera ease to rest
    // before its position is stored.
    o.rt.input().setTouches({});
    o.frames(180);
    const glm::vec3 settled = o.at();
    expectNear(settled, glm::vec3(5, 1, 0) + engine::euler({-20, -10, 0}) * glm::vec3(0, 0, 10),
               0.01f);

    o.rig->TopView();
    o.frames(30);
    o.rig->LeftView();
    o.frames(30);
    o.press(engine::Key::F);
    o.press(engine::Key::T);
    o.frames(30);
    expectNear(o.at(), settled);
    // The keys still set rotX in touch mode: F sets 0, then T sets -85. The camera ignores it
    // because touch mode places it by the swipe angles.
    EXPECT_FLOAT_EQ(o.rig->rotX, -85.0f) << "only the desktop angles changed";
}

TEST(CameraMovenent, DesktopKeysPickTheFixedViews) {
    struct Case {
        engine::Key key;
        float rotX, rotY;
    };
    // F comes last on purpose: its angles are those of a new rig, so it proves something only
    // after L has set the yaw to 90.
    const Case cases[] = {
        {engine::Key::T, -85, 0}, {engine::Key::L, 0, 90}, {engine::Key::F, 0, 0}};
    Orbit o;
    for (const Case& c : cases) {
        // The wanted angles change within the frame of the key press, so they can be checked
        // without waiting for the camera to ease.
        o.press(c.key);
        EXPECT_FLOAT_EQ(o.rig->rotX, c.rotX);
        EXPECT_FLOAT_EQ(o.rig->rotY, c.rotY);
    }
}

TEST(CameraMovenent, WithInputOffTheCameraStillFollowsItsTarget) {
    Orbit o;
    // With input on, the same moves would give a pitch of 25 and a field of view of 10.
    o.rig->canRotate = false;
    o.rt.input().setMouseButton(0, true);
    o.rt.input().addMouseAxes({5, 5});
    o.rt.input().addScroll({0, 2});
    o.look.transform().setLocalPosition({5, 1, 40});
    o.frames(1);
    EXPECT_FLOAT_EQ(o.rig->rotX, 0.0f);
    EXPECT_FLOAT_EQ(o.rig->cameraFieldOfView, 20.0f);
    // The target moved 40 along z and the camera went from 10 to 50 in a single frame, so
    // following is not eased and the distance stays 10.
    expectNear(o.at(), {5, 1, 50});
}

}  // namespace
