// Cost of the physics module. A level-sized world: static colliders every 10 m along a track
// (scenery boxes beside it, trigger volumes on it every 30 m; 290 of them on a level's 3 km,
// and 1,000 and 10,000 on tracks as much longer, the argument) and a train of 10 kinematic
// bodies moved along the track at every step, as the rail service does; the goal is a step of
// 10,000 colliders at most twice that of 1,000. Measured: one step (body moves, box refresh,
// pairing, enter/stay/exit bookkeeping and delivery) and one ray cast down the whole track.
// And 10, 100 and 1,000 moving trigger bodies scattered over a square of ground that grows
// with their number, each flying its own way and turning back every 5 s, so that the field
// keeps its density however many steps a run takes (the goal: 1,000 in at most 50 us a step).
#include "engine/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"
#include "measured.h"

namespace {

struct Level {
    engine::Runtime rt;
    std::vector<engine::SceneObject*> train;
    float length;

    explicit Level(int colliders) : length(10.0f * static_cast<float>(colliders)) {
        for (int i = 0; i < colliders; ++i) {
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
            if (p.z > length - 100.0f) p.z -= length;
            car->transform().setLocalPosition(p);
        }
    }
};

void PhysicsStepLevel(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) {  // warm the pair lists up
        level.drive(0.4f);
        level.rt.physics().step(0.02f);
    }
    for (auto _ : state) {
        bench::measured([&] {
            level.drive(0.4f);  // 20 m/s
            level.rt.physics().step(0.02f);
        });
    }
    state.counters["pairs"] = static_cast<double>(level.rt.physics().pairCount());
}
BENCHMARK(PhysicsStepLevel)->Arg(290)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void PhysicsRaycastLevel(benchmark::State& state) {
    Level level(290);
    level.rt.physics().step(0.02f);
    for (auto _ : state) {
        // Down the whole track just above the train and the triggers, between the scenery:
        // it misses everything, the worst case, in which every box is tested.
        auto hit = level.rt.physics().raycast({0, 3.5f, -200}, {0, 0, 1});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(PhysicsRaycastLevel)->Unit(benchmark::kMicrosecond);

void PhysicsStepMovingBodies(benchmark::State& state) {
    engine::Runtime rt;
    const int count = static_cast<int>(state.range(0));
    // About one body per 200 square metres, as busy as a station's forecourt.
    const float side = std::sqrt(200.0f * static_cast<float>(count));
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        auto& o = rt.createObject("mover");
        o.transform().setLocalPosition({next() * side, 1, next() * side});
        bodies.push_back(&o.add<engine::Rigidbody>(engine::RigidbodyDef{
            .useGravity = false, .velocity = {next() * 4 - 2, 0, next() * 4 - 2}}));
        o.add<engine::BoxCollider>(
            engine::BoxColliderDef{.size = {2, 2, 4}, .isTrigger = i % 2 == 0});
    }
    for (int i = 0; i < 3; ++i) rt.physics().step(0.02f);
    // Left to fly on, the bodies would spread ever thinner, and a longer run would measure an
    // emptier field with fewer overlaps to find.
    int steps = 0;
    for (auto _ : state) {
        bench::measured([&] { rt.physics().step(0.02f); });
        if (++steps % 250 == 0)
            for (engine::Rigidbody* body : bodies) body->velocity = -body->velocity;
    }
    state.counters["pairs"] = static_cast<double>(rt.physics().pairCount());
}
BENCHMARK(PhysicsStepMovingBodies)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
