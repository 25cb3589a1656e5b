// Cost of one locomotive physics step for a train of an engine and four wagons on a level-sized
// curving track (1.5 km through sixteen control points): the motion model, the travel along
// the network and the five car poses. The spline locomotive writes transforms; the physics
// train sets the velocities of five rigid bodies. The train shuttles back and forth so that
// every iteration is a full step in open track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "services/rail/physics_train.h"
#include "services/rail/spline_locomotive.h"
#include "services/rail/track_component.h"

namespace {

std::vector<glm::vec3> levelTrack() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 16; ++i) {
        const float z = 100.0f * static_cast<float>(i);
        points.push_back({40.0f * std::sin(z / 300.0f), 3.0f * std::sin(z / 500.0f), z});
    }
    return points;
}

template <class Loco>
void stepTrain(benchmark::State& state, bool bodies) {
    engine::Runtime rt;
    auto& rails = rt.createObject("Rails").add<rail::TrackComponent>();
    const rail::TrackIndex line = rails.network.addTrack("main", levelTrack());
    engine::SceneObject& engineObject = rt.createObject("Engine");
    auto& loco = engineObject.add<Loco>(rail::trainRatings(3));
    if (bodies) engineObject.add<engine::Rigidbody>();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& wagon = rt.createObject("Wagon");
        if (bodies) wagon.add<engine::Rigidbody>();
        loco.wagons.emplace_back(&wagon);
    }
    loco.placeOn(rails, {line, 100.0f});
    loco.setSpeed(30.0f);
    const float length = rails.network.track(line).length();

    rt.clock().setInPhysics(true);
    for (auto _ : state) {
        loco.onPhysicsStep();
        const float at = loco.trackPosition().distance;
        if (at > length - 100.0f && loco.speed() > 0.0f) loco.setSpeed(-30.0f);
        if (at < 100.0f && loco.speed() < 0.0f) loco.setSpeed(30.0f);
        benchmark::DoNotOptimize(engineObject.transform().localPosition());
    }
    rt.clock().setInPhysics(false);
}

void SplineLocomotiveStep(benchmark::State& state) {
    stepTrain<rail::SplineLocomotive>(state, false);
}
void PhysicsTrainStep(benchmark::State& state) {
    stepTrain<rail::PhysicsTrain>(state, true);
}

}  // namespace

BENCHMARK(SplineLocomotiveStep);
BENCHMARK(PhysicsTrainStep);
