// Cost of the physics module on a level-sized world: 290 static colliders along a 3 km track
// (scenery boxes beside it, trigger volumes on it every 30 m) and a train of 10 kinematic
// bodies moved along the track at every step, as the rail service does. Measures one step
// (body moves, box refresh, pairing, enter/stay/exit bookkeeping and delivery) and one ray
// cast down the whole track.
#include "engine/physics.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace {

struct Level {
    engine::Runtime rt;
    std::vector<engine::SceneObject*> train;

    Level() {
        for (int i = 0; i < 290; ++i) {
            auto& o = rt.createObject("static");
            const float z = static_cast<float>(i) * 10.0f;
            if (i % 3 == 0) {
                o.transform().setLocalPosition({0, 1, z});
                o.add<engine::BoxCollider>(
                    engine::BoxColliderDef{.size = {4, 3, 2}, .isTrigger = true});
            } else {
                o.transform().setLocalPosition({i % 2 ? 8.0f : -8.0f, 2, z});
                o.transform().setLocalEuler({0, static_cast<float>(i * 7 % 90), 0});
                o.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 4, 3}});
            }
        }
        for (int i = 0; i < 10; ++i) {
            auto& car = rt.createObject("car");
            car.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
            car.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 3, 12}});
            car.transform().setLocalPosition({0, 1.5f, -13.0f * static_cast<float>(i)});
            train.push_back(&car);
        }
    }

    void drive(float metres) {
        for (auto* car : train) {
            glm::vec3 p = car->transform().localPosition();
            p.z += metres;
            if (p.z > 2900.0f) p.z -= 3000.0f;
            car->transform().setLocalPosition(p);
        }
    }
};

void PhysicsStepLevel(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) {  // warm the pair lists up
        level.drive(0.4f);
        level.rt.physics().step(0.02f);
    }
    for (auto _ : state) {
        level.drive(0.4f);  // 20 m/s
        level.rt.physics().step(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(level.rt.physics().pairCount());
}
BENCHMARK(PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

void PhysicsRaycastLevel(benchmark::State& state) {
    Level level;
    level.rt.physics().step(0.02f);
    for (auto _ : state) {
        // Down the whole track just above the train and the triggers, between the scenery:
        // it misses everything, the worst case, in which every box is tested.
        auto hit = level.rt.physics().raycast({0, 3.5f, -200}, {0, 0, 1});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(PhysicsRaycastLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
