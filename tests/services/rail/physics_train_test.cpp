// The physics train: cars driven as rigid bodies by velocity along the rails, kinematic cars
// left where they are (the crash freeze), and the same controls as the spline locomotive.

#include <gtest/gtest.h>

#include <vector>

#include "engine/rigidbody.h"
#include "rail_scene.h"

namespace {

using rail_test::expectNear;
// A physics train of the first train's ratings.
struct Scene : rail_test::RailScene {
    Scene() : RailScene(rail::LocomotiveKind::Physics) {}
};

// A physics train of an engine and four wagons, all with ordinary (gravity-using) bodies, on a
// straight lead into a curve.
struct BodyTrain : Scene {
    std::vector<engine::Rigidbody*> bodies;
    rail::TrackIndex line = 0;
    BodyTrain() {
        line = addTrack("line", rail_test::leadThenCurve(120.0f, 150.0f, 90.0f));
        bodies.push_back(&engine->add<engine::Rigidbody>());
        for (const char* name : {"w0", "w1", "w2", "w3"})
            bodies.push_back(&addWagon(name).add<engine::Rigidbody>());
        place(line, 100.0f);
    }
};

TEST(PhysicsTrain, DrivesItsCarsAsBodiesAlongTheRails) {
    BodyTrain s;
    s.loco->setSpeed(15.0f);
    s.run(8.0);
    const rail::Track& track = s.net().track(s.line);
    const float engineAt = s.loco->trackPosition().distance;
    EXPECT_GT(engineAt, 200.0f);
    expectNear(s.engine->transform().position(), track.position(engineAt), 1e-2f);
    for (std::size_t i = 0; i < 4; ++i) {
        const float at = engineAt - s.loco->wagonOffset(i);
        expectNear(s.loco->wagons[i]->transform().position(), track.position(at), 1e-2f);
        expectNear(s.loco->wagons[i]->transform().forward(), track.tangent(at), 1e-3f);
    }
    // Moved by velocity, not by gravity: each body heads along the track at the train's speed.
    const engine::Rigidbody& engineBody = *s.bodies[0];
    EXPECT_FALSE(engineBody.useGravity);
    EXPECT_NEAR(glm::length(engineBody.velocity), s.loco->speed(), 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(engineBody.velocity), track.tangent(engineAt)), 0.999f);
}

TEST(PhysicsTrain, KinematicWagonsStayWhereTheyAre) {
    BodyTrain s;
    s.loco->setSpeed(20.0f);
    s.loco->throttle = 1.0f;
    s.run(2.0);
    // What a crash does: emergency brakes, engines off, wagons frozen.
    s.loco->emergencyBrakes = true;
    s.loco->enginesOn = false;
    std::vector<glm::vec3> frozen;
    for (std::size_t i = 1; i < s.bodies.size(); ++i) {
        s.bodies[i]->isKinematic = true;
        frozen.push_back(s.bodies[i]->object().transform().position());
    }
    const float engineAt = s.loco->trackPosition().distance;
    const float stopping = rail::brakingDistance(s.loco->ratings(), s.loco->speed(), 0.0f, true);
    s.run(12.0);
    // The engine brakes to a stand on its own; the frozen wagons do not follow it.
    EXPECT_EQ(s.loco->speed(), 0.0f);
    EXPECT_NEAR(s.loco->trackPosition().distance - engineAt, stopping, 0.05f);
    for (std::size_t i = 1; i < s.bodies.size(); ++i)
        expectNear(s.bodies[i]->object().transform().position(), frozen[i - 1], 0.0f);
}

TEST(PhysicsTrain, AKinematicEngineHoldsTheWholeTrain) {
    BodyTrain s;
    s.loco->setSpeed(10.0f);
    s.loco->throttle = 1.0f;
    s.run(1.0);
    s.bodies[0]->isKinematic = true;
    s.run(0.1);
    const glm::vec3 lastWagon = s.loco->wagons.back()->transform().position();
    const float at = s.loco->trackPosition().distance;
    s.run(3.0);
    EXPECT_EQ(s.loco->speed(), 0.0f);
    EXPECT_EQ(s.loco->trackPosition().distance, at);
    expectNear(s.loco->wagons.back()->transform().position(), lastWagon, 1e-4f);
}

TEST(PhysicsTrain, CarsWithoutBodiesArePlacedDirectly) {
    Scene s;
    const auto main = s.addTrack("main", rail_test::straight(500.0f));
    engine::SceneObject& wagon = s.addWagon("w0");
    s.place(main, 50.0f);
    s.loco->setSpeed(10.0f);
    s.run(2.0);
    const float at = s.loco->trackPosition().distance;
    expectNear(s.engine->transform().position(), {0, 0, at}, 1e-3f);
    expectNear(wagon.transform().position(), {0, 0, at - s.loco->wagonOffset(0)}, 1e-3f);
}

}  // namespace
