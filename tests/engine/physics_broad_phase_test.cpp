// The physics step's broad phase against the plain rule it must agree with: after every step the
// pairs that report (enter or stay) are exactly those a test of every collider against every
// other finds, in a world that changes as levels do: bodies flying about, static boxes moved
// by their own transform or by a parent's, a long zone, turned boxes, trigger flags switched.
// And bodies that move by their velocity, whose boxes the step makes from their positions alone
// while nothing else changed: off-centre, turned and scaled boxes, boxes on a body's child, and
// bodies teleported, turned, resized or stopped between steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace {

using Pairs = std::set<std::pair<std::string, std::string>>;

std::pair<std::string, std::string> ordered(const std::string& a, const std::string& b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Notes every pair this object's collider is in at this step.
class PairNotes : public engine::Behaviour {
  public:
    explicit PairNotes(Pairs& pairs) : pairs_(pairs) {}
    void onTriggerEnter(engine::Collider& other) override { note(other); }
    void onTriggerStay(engine::Collider& other) override { note(other); }

  private:
    void note(engine::Collider& other) {
        pairs_.insert(ordered(object().name, other.object().name));
    }
    Pairs& pairs_;
};

// A small deterministic generator, so a failure repeats.
struct Dice {
    std::uint32_t seed;
    float unit() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

Pairs everyAgainstEvery(const std::vector<engine::BoxCollider*>& colliders) {
    Pairs expected;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            const engine::BoxCollider& a = *colliders[i];
            const engine::BoxCollider& b = *colliders[j];
            if (!a.isTrigger && !b.isTrigger) continue;
            const engine::Rigidbody* bodyA = a.attachedRigidbody();
            const engine::Rigidbody* bodyB = b.attachedRigidbody();
            if (bodyA == bodyB) continue;  // both static, or parts of one body
            if (!a.bounds().intersects(b.bounds())) continue;
            if (!engine::overlaps(a.orientedBox(), b.orientedBox())) continue;
            expected.insert(ordered(a.object().name, b.object().name));
            // A box on a body's child reports to the body's object too.
            if (bodyA && &bodyA->object() != &a.object())
                expected.insert(ordered(bodyA->object().name, b.object().name));
            if (bodyB && &bodyB->object() != &b.object())
                expected.insert(ordered(a.object().name, bodyB->object().name));
        }
    }
    return expected;
}

TEST(PhysicsBroadPhase, ReportsExactlyThePairsThatEveryAgainstEveryOtherFinds) {
    Pairs reported;  // outlives the runtime, whose teardown still reaches the notes
    engine::Runtime rt;
    Dice dice{7};
    std::vector<engine::BoxCollider*> colliders;
    std::vector<engine::SceneObject*> movers, statics, carriers;
    auto box = [&](engine::SceneObject& o, glm::vec3 size, bool trigger) {
        colliders.push_back(&o.add<engine::BoxCollider>(
            engine::BoxColliderDef{.size = size, .isTrigger = trigger}));
        o.add<PairNotes>(reported);
    };
    for (int i = 0; i < 60; ++i) {
        auto& o = rt.createObject("static" + std::to_string(i));
        o.transform().setLocalPosition({dice.between(-10, 10), 0, dice.between(0, 200)});
        o.transform().setLocalEuler({0, dice.between(0, 90), 0});
        box(o, {dice.between(1, 4), 2, dice.between(1, 6)}, i % 2 == 0);
        statics.push_back(&o);
    }
    // Boxes carried by a parent that has no body: static, yet they move with it.
    for (int i = 0; i < 4; ++i) {
        auto& carrier = rt.createObject("carrier" + std::to_string(i));
        carrier.transform().setLocalPosition({0, 0, 50.0f * static_cast<float>(i)});
        auto& part = carrier.createChild("carried" + std::to_string(i));
        part.transform().setLocalPosition({2, 0, 0});
        box(part, {2, 2, 3}, true);
        carriers.push_back(&carrier);
    }
    auto& platform = rt.createObject("platform");  // far longer than the rest
    platform.transform().setLocalPosition({0, 0, 100});
    box(platform, {6, 2, 160}, true);
    for (int i = 0; i < 25; ++i) {
        auto& o = rt.createObject("mover" + std::to_string(i));
        o.transform().setLocalPosition({dice.between(-10, 10), 0, dice.between(0, 200)});
        o.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
        box(o, {2, 2, dice.between(2, 12)}, i % 3 == 0);
        movers.push_back(&o);
    }

    std::size_t seen = 0;
    for (int step = 0; step < 80; ++step) {
        for (engine::SceneObject* m : movers) {
            glm::vec3 p = m->transform().localPosition();
            p += glm::vec3(dice.between(-1, 1), 0, dice.between(-2, 4));
            if (p.z > 200) p.z -= 200;
            m->transform().setLocalPosition(p);
            m->transform().setLocalEuler({0, dice.between(-20, 20), 0});
        }
        if (step % 4 == 0) {  // a few static boxes move, some far along the array
            engine::SceneObject& s = *statics[static_cast<std::size_t>(dice.unit() * 60) % 60];
            s.transform().setLocalPosition({dice.between(-10, 10), 0, dice.between(0, 200)});
        }
        for (engine::SceneObject* c : carriers) {
            glm::vec3 p = c->transform().localPosition();
            p.z = p.z > 195 ? 0 : p.z + 3;
            c->transform().setLocalPosition(p);
        }
        if (step % 10 == 5) colliders[3]->isTrigger = !colliders[3]->isTrigger;

        reported.clear();
        rt.frame(0.02f);
        ASSERT_EQ(reported, everyAgainstEvery(colliders)) << "after step " << step;
        seen += reported.size();
    }
    EXPECT_GT(seen, 200u) << "the world should keep many pairs overlapping";
}

TEST(PhysicsBroadPhase, BodiesMovedByTheirVelocityPairAsEveryAgainstEveryOtherFinds) {
    Pairs reported;
    engine::Runtime rt;
    Dice dice{11};
    std::vector<engine::BoxCollider*> colliders, moving;
    std::vector<engine::Rigidbody*> bodies;
    auto box = [&](engine::SceneObject& o, engine::BoxColliderDef def) -> engine::BoxCollider& {
        auto& c = o.add<engine::BoxCollider>(def);
        o.add<PairNotes>(reported);
        colliders.push_back(&c);
        return c;
    };
    for (int i = 0; i < 30; ++i) {
        auto& o = rt.createObject("static" + std::to_string(i));
        o.transform().setLocalPosition({dice.between(0, 40), 0, dice.between(0, 40)});
        o.transform().setLocalEuler({0, dice.between(0, 90), 0});
        box(o, {.size = {dice.between(1, 4), 2, dice.between(1, 4)}, .isTrigger = i % 2 == 0});
    }
    for (int i = 0; i < 40; ++i) {
        auto& o = rt.createObject("body" + std::to_string(i));
        o.transform().setLocalPosition(
            {dice.between(0, 40), dice.between(0, 3), dice.between(0, 40)});
        bodies.push_back(&o.add<engine::Rigidbody>(engine::RigidbodyDef{
            .useGravity = i % 5 == 4,
            .velocity = {dice.between(-6, 6), i % 5 == 4 ? 4.0f : 0.0f, dice.between(-6, 6)}}));
        engine::BoxColliderDef def{.size = {2, 2, 3}, .isTrigger = i % 3 == 0};
        switch (i % 5) {
            case 1:  // off its object's centre
                def.center = {0.75f, 0.25f, -1.5f};
                break;
            case 2:  // turned and scaled once, then only moving
                o.transform().setLocalEuler({0, dice.between(0, 90), 10});
                o.transform().setLocalScale({1.5f, 1, 0.5f});
                def.center = {0, 0, 1};
                break;
            case 3: {  // a second box on a child, off-centre and turned
                auto& part = o.createChild("part" + std::to_string(i));
                part.transform().setLocalPosition({0, 0, 3});
                part.transform().setLocalEuler({0, 30, 0});
                moving.push_back(&box(part, {.center = {0.5f, 0, 0}, .size = {1, 1, 2}}));
                break;
            }
            default:
                break;
        }
        moving.push_back(&box(o, def));
    }

    std::size_t seen = 0;
    for (int step = 0; step < 150; ++step) {
        for (engine::Rigidbody* b : bodies) {  // they keep to the field
            const glm::vec3 p = b->transform().localPosition();
            if ((p.x < 0 && b->velocity.x < 0) || (p.x > 40 && b->velocity.x > 0))
                b->velocity.x = -b->velocity.x;
            if ((p.z < 0 && b->velocity.z < 0) || (p.z > 40 && b->velocity.z > 0))
                b->velocity.z = -b->velocity.z;
            if (p.y < -2 && b->velocity.y < 0) b->velocity.y = 5;
        }
        if (step % 7 == 3) {  // between steps, game code changes what the step made boxes from
            const auto pick = [&](std::size_t n) {
                return static_cast<std::size_t>(dice.unit() * static_cast<float>(n)) % n;
            };
            engine::Transform& teleported = bodies[pick(bodies.size())]->transform();
            teleported.setLocalPosition({dice.between(0, 40), 0, dice.between(0, 40)});
            bodies[pick(bodies.size())]->transform().setLocalEuler({0, dice.between(0, 90), 0});
            moving[pick(moving.size())]->size = {dice.between(1, 5), 2, dice.between(1, 5)};
            moving[pick(moving.size())]->center = {dice.between(-1, 1), 0, dice.between(-1, 1)};
            engine::Rigidbody& stopped = *bodies[pick(bodies.size())];
            stopped.isKinematic = !stopped.isKinematic;
        }
        reported.clear();
        rt.frame(0.02f);
        // Checked at every third step only: reading every box would bring every transform up
        // to date, and in between the step sees them as the game leaves them.
        if (step % 3 != 2) continue;
        ASSERT_EQ(reported, everyAgainstEvery(colliders)) << "after step " << step;
        seen += reported.size();
    }
    EXPECT_GT(seen, 100u) << "the world should keep many pairs overlapping";
}

}  // namespace
