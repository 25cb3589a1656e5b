// What both kinds of locomotive share, driven through the common Locomotive surface as the
// HUD, the autopilot and the outcome code drive them: the same commands give the same run,
// and the engine's colliders travel with it so that trackside triggers fire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "rail_scene.h"

namespace {

using rail::LocomotiveKind;
using rail_test::expectNear;

// Records which tagged objects enter and leave the zone it sits on.
class ZoneRecorder : public engine::Behaviour {
  public:
    explicit ZoneRecorder(std::vector<std::string>& seen) : seen_(seen) {}
    void onTriggerEnter(engine::Collider& other) override {
        seen_.push_back("enter " + other.object().tag);
    }
    void onTriggerExit(engine::Collider& other) override {
        seen_.push_back("exit " + other.object().tag);
    }

  private:
    std::vector<std::string>& seen_;
};

// A train of the given kind with one wagon, and a rigid body on each car as a level gives
// them: kinematic under a spline locomotive, which places its cars itself.
std::unique_ptr<rail_test::RailScene> trainOf(LocomotiveKind kind,
                                              const std::vector<glm::vec3>& points) {
    auto s = std::make_unique<rail_test::RailScene>(kind);
    const engine::RigidbodyDef body{.isKinematic = kind == LocomotiveKind::Spline};
    const auto line = s->addTrack("line", points);
    s->engine->add<engine::Rigidbody>(body);
    s->addWagon("w0").add<engine::Rigidbody>(body);
    s->place(line, 30.0f);
    return s;
}

constexpr LocomotiveKind kBothKinds[] = {LocomotiveKind::Spline, LocomotiveKind::Physics};

TEST(Locomotive, BothKindsDriveAlike) {
    const auto points = rail_test::leadThenCurve(100.0f, 120.0f, 90.0f);
    auto spline = trainOf(LocomotiveKind::Spline, points);
    auto physics = trainOf(LocomotiveKind::Physics, points);
    for (rail_test::RailScene* s : {spline.get(), physics.get()}) {
        s->loco->throttle = 1.0f;
        s->run(10.0);
        s->loco->throttle = 0.0f;
        s->loco->brake = 0.5f;
        s->run(3.0);
    }
    const rail::Locomotive& a = *spline->loco;
    const rail::Locomotive& b = *physics->loco;
    EXPECT_GT(a.speed(), 0.0f);
    EXPECT_EQ(a.speed(), b.speed());
    EXPECT_EQ(a.distanceTravelled(), b.distanceTravelled());
    EXPECT_EQ(a.trackPosition().distance, b.trackPosition().distance);
    expectNear(spline->engine->transform().position(), physics->engine->transform().position(),
               1e-2f);
    expectNear(spline->loco->wagons[0]->transform().position(),
               physics->loco->wagons[0]->transform().position(), 1e-2f);
}

TEST(Locomotive, TheEnginesChildColliderMovesWithItAndTriggersFire) {
    for (LocomotiveKind kind : kBothKinds) {
        auto s = trainOf(kind, rail_test::straight(600.0f));
        std::vector<std::string> seen;
        engine::SceneObject& zone = s->rt.createObject("Platform");
        zone.transform().setLocalPosition({0, 0, 200});
        zone.add<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {10, 6, 40}, .isTrigger = true});
        zone.add<ZoneRecorder>(seen);
        engine::SceneObject& deer = s->engine->createChild("DeerBox");
        deer.tag = "Deer";
        deer.transform().setLocalPosition({0, 1, 0});
        auto& box = deer.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 2, 20}});

        s->loco->setSpeed(15.0f);
        s->run(8.0);  // 150 m along: short of the zone, which spans 180 to 220 m
        EXPECT_TRUE(seen.empty());
        const glm::vec3 engineAt = s->engine->transform().position();
        expectNear(box.bounds().center(), engineAt + glm::vec3(0, 1, 0), 1e-2f);
        EXPECT_NEAR(box.bounds().size().z, 20.0f, 1e-2f);
        s->run(12.0);
        EXPECT_EQ(seen, (std::vector<std::string>{"enter Deer", "exit Deer"}));
    }
}

}  // namespace
