// MyCamera's obstacle check and fade: the ray cast at its period, the last obstacle fading
// towards transparent while hit and an earlier one keeping its value once a newer one is hit,
// and the controller stepped from the callback its Frame names.
#include "level/MyCamera.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"

namespace {

// A camera at (0, 0.75, -8) looking along +z at a look point at the origin, standing still.
struct Scene {
    engine::Runtime rt;
    engine::SceneObject& look = rt.createObject("look");
    engine::SceneObject& cam = rt.createObject("camera");
    game::MyCamera& my = cam.add<game::MyCamera>();
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();

    Scene() {
        look.tag = "LookPoint";
        my.Rotation.IsPlayer = true;
        my.Rotation.idleRotation = false;
        my.Rotation.RoationMinMax = {0, 0};
        cam.transform().setLocalPosition({0, 0.75f, -8});
    }
    engine::SceneObject& block(const char* name, float z, const char* tag = "obstacle") {
        auto& o = rt.createObject(name);
        o.tag = tag;
        o.transform().setLocalPosition({0, 0.75f, z});
        o.add<engine::BoxCollider>();
        o.add<engine::MeshRenderer>(nullptr, shared);
        return o;
    }
    float transparency(engine::SceneObject& o) {
        return o.get<engine::MeshRenderer>()->material()->getFloat("_Transparency", 1.0f);
    }
    void step(double seconds) { rt.advance(seconds, 0.02); }
};

TEST(MyCamera, ObstacleInTheWayFadesAfterTheFirstCheck) {
    Scene s;
    auto& wall = s.block("wall", -4);
    s.step(0.98);
    EXPECT_FLOAT_EQ(s.transparency(wall), 1.0f) << "no check before 1 s";
    s.step(0.5);
    const float fading = s.transparency(wall);
    EXPECT_LT(fading, 0.6f);
    EXPECT_GT(fading, 0.2f);
    s.step(3.0);
    EXPECT_LT(s.transparency(wall), 0.01f);
    EXPECT_FALSE(s.shared->hasFloat("_Transparency")) << "only the obstacle's own copy fades";
    EXPECT_EQ(s.my.RaysCaster.hitted.get(), &wall);
}

TEST(MyCamera, EarlierObstacleKeepsItsValueOnceANewerOneIsHit) {
    Scene s;
    auto& a = s.block("A", -4);
    s.step(1.5);
    auto& b = s.block("B", -6);
    s.step(0.6);  // the check a second after the first hits B
    const float kept = s.transparency(a);
    EXPECT_GT(kept, 0.0f);
    EXPECT_LT(kept, 1.0f);
    s.step(2.0);
    EXPECT_FLOAT_EQ(s.transparency(a), kept);
    EXPECT_LT(s.transparency(b), 0.1f);

    a.transform().setLocalPosition(a.transform().localPosition() + glm::vec3(50, 0, 0));
    s.rt.destroy(b);  // the last obstacle is gone: nothing fades, A stays as it was
    s.step(2.0);
    EXPECT_FLOAT_EQ(s.transparency(a), kept);
}

TEST(MyCamera, ObstacleNoLongerHitFadesBackAndOtherTagsAreNotObstacles) {
    Scene s;
    auto& post = s.block("post", -5, "Untagged");
    s.step(1.5);
    EXPECT_FLOAT_EQ(s.transparency(post), 1.0f);
    post.transform().setLocalPosition(post.transform().localPosition() + glm::vec3(50, 0, 0));
    auto& wall = s.block("wall", -4);
    s.step(1.0);
    EXPECT_LT(s.transparency(wall), 0.9f);
    wall.transform().setLocalPosition(wall.transform().localPosition() +
                                      glm::vec3(50, 0, 0));  // the next check misses
    s.step(4.0);
    EXPECT_GT(s.transparency(wall), 0.99f);
}

TEST(MyCamera, ControllerStepsFromTheCallbackItsFrameNames) {
    struct Case {
        game::everyFrameOptions frame;
        double frameSeconds;
        int steps;  // controller steps expected in 0.2 s
    };
    // 0.01 s frames: ten physics steps but twenty frames in 0.2 s.
    const Case cases[] = {{game::everyFrameOptions::EveryFrame, 0.01, 20},
                          {game::everyFrameOptions::AfterFrame, 0.01, 20},
                          {game::everyFrameOptions::PhysicsStep, 0.01, 10}};
    for (const Case& c : cases) {
        Scene s;
        s.my.Rotation.Frame = c.frame;
        s.rt.advance(0.01, 0.01);
        s.my.Rotation.Arrange = false;
        s.my.Rotation.idleTimer = 0;
        s.rt.advance(0.2 - 1e-6, c.frameSeconds);
        EXPECT_NEAR(s.my.Rotation.idleTimer, 0.02f * c.steps, 1e-4f) << static_cast<int>(c.frame);
    }
}

}  // namespace
