// Triggers, bounds and ray casts of the physics module, 3D and 2D. Contacts are recorded into a
// list as "receiver:event:other" and compared as a sequence; each rt.frame(0.02f) runs exactly
// one physics step.
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/collider_2d.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace {

using engine::BoxCollider;
using engine::BoxCollider2D;
using engine::BoxCollider2DDef;
using engine::BoxColliderDef;
using engine::Rigidbody;
using engine::Rigidbody2D;
using engine::Rigidbody2DDef;
using engine::RigidbodyDef;
using Calls = std::vector<std::string>;

// Checks which contact events the physics module sends, to whom and in what order, along with
// bounds, body motion and ray casts. World supplies static trigger zones and kinematic movers,
// each with a Recorder that appends its events to a shared list. Tests move objects directly, run
// a step and compare the list, since overlaps are found from the positions at the step and not at
// the moment of the move. For an overlapping pair to report, at least one side must be a trigger
// and at least one must belong to a body.
constexpr float kStep = 0.02f;

class Recorder : public engine::Behaviour {
  public:
    explicit Recorder(Calls& calls) : calls_(calls) {}
    void onTriggerEnter(engine::Collider& other) override { note("enter", other.object().name); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other.object().name); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other.object().name); }
    void onTriggerEnter2D(engine::Collider2D& other) override {
        note("enter2D", other.object().name);
    }
    void onTriggerStay2D(engine::Collider2D& other) override {
        note("stay2D", other.object().name);
    }
    void onTriggerExit2D(engine::Collider2D& other) override {
        note("exit2D", other.object().name);
    }

  private:
    // The receiver is the object this recorder sits on, so one contact delivered to several
    // objects gives a separate entry for each.
    void note(const char* what, const std::string& other) {
        calls_.push_back(object().name + ":" + what + ":" + other);
    }
    Calls& calls_;
};

struct World {
    Calls calls;  // outlives the runtime, whose teardown still reaches the recorders
    engine::Runtime rt;

    // A static trigger volume with a recorder.
    engine::SceneObject& zone(const std::string& name, glm::vec3 at, glm::vec3 size) {
        auto& o = rt.createObject(name);
        o.transform().setLocalPosition(at);
        // No body is added, so a zone reports contacts just with colliders that have one, such as
        // a mover.
        o.add<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = true});
        o.add<Recorder>(calls);
        return o;
    }
    // A kinematic body with a solid box and a recorder.
    engine::SceneObject& mover(const std::string& name, glm::vec3 at, glm::vec3 size = {1, 1, 1}) {
        auto& o = rt.createObject(name);
        o.transform().setLocalPosition(at);
        o.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
        o.add<BoxCollider>(BoxColliderDef{.size = size});
        o.add<Recorder>(calls);
        return o;
    }
    // One call equals one physics step, which lets tests count enter, stay and exit by calls.
    void step() { rt.frame(kStep); }
};

TEST(Physics, TriggerEntersStaysAndExitsAcrossSteps) {
    World w;
    w.zone("zone", {0, 0, 0}, {2, 2, 2});
    auto& train = w.mover("train", {0, 0, -5});

    w.step();
    EXPECT_TRUE(w.calls.empty());
    // The box jumps from well outside into the zone; nothing is reported until the next step.
    train.transform().setLocalPosition({0, 0, 0});
    // This step reports enter and the following one stay; the two never come in the same step for
    // a pair.
    w.step();
    w.step();
    train.transform().setLocalPosition({0, 0, 5});
    w.step();
    // A further step after the exit must add nothing.
    w.step();
    EXPECT_EQ(w.calls, (Calls{"zone:enter:train", "train:enter:zone", "zone:stay:train",
                              "train:stay:zone", "zone:exit:train", "train:exit:zone"}));
}

// The platform check: the zone's bounds must hold both corners of the "Deer" box, a child of
// the moving engine, for the train to count as inside.
class PlatformZone : public engine::Behaviour {
  public:
    // Tells a box found outside apart from a check that never ran, as both leave inside false.
    bool checked = false;
    bool inside = false;
    void onTriggerStay(engine::Collider& other) override {
        if (other.object().tag != "Deer") return;
        const engine::Bounds zone = object().get<engine::Collider>()->bounds();
        const engine::Bounds deer = other.bounds();
        checked = true;
        // Both boxes are axis-aligned, so holding the minimum and maximum corners means holding
        // the whole box.
        inside = zone.contains(deer.min) && zone.contains(deer.max);
    }
};

TEST(Physics, PlatformZoneContainsTheChildBoxOnlyWhenWhollyInside) {
    struct Case {
        float engineZ;
        bool inside;
    };
    // Zone spans z in [-5, 5]; the "Deer" box is 4 long, centred 1 ahead of the engine.
    const Case cases[] = {{-2.0f, true}, {1.9f, true}, {3.5f, false}, {-4.5f, false}};
    for (const Case& c : cases) {
        engine::Runtime rt;
        auto& zone = rt.createObject("zone");
        zone.add<BoxCollider>(BoxColliderDef{.size = {4, 4, 10}, .isTrigger = true});
        auto& check = zone.add<PlatformZone>();
        auto& train = rt.createObject("engine");
        // The body is on the parent while the box is on the child; the child's collider counts as
        // part of that body, which is what lets the pair report.
        train.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
        train.transform().setLocalPosition({0, 0, c.engineZ});
        auto& deer = train.createChild("deer");
        deer.tag = "Deer";
        deer.transform().setLocalPosition({0, 0, 1});
        deer.add<BoxCollider>(BoxColliderDef{.size = {1, 1, 4}});

        rt.frame(kStep);  // enter
        rt.frame(kStep);  // stay: the check runs
        EXPECT_TRUE(check.checked) << "engine at z = " << c.engineZ;
        EXPECT_EQ(check.inside, c.inside) << "engine at z = " << c.engineZ;
    }
}

TEST(Physics, PairsWithoutATriggerOrWithoutABodyReportNothing) {
    struct Case {
        const char* what;
        bool triggerOnA, bodyOnA, triggerOnB, bodyOnB;
    };
    // Each case lacks one of the two conditions: the first two have a trigger but no body, the
    // last has bodies but no trigger.
    const Case cases[] = {
        {"trigger and static box", true, false, false, false},
        {"two static triggers", true, false, true, false},
        {"two solid bodies", false, true, false, true},
    };
    for (const Case& c : cases) {
        World w;
        for (int i = 0; i < 2; ++i) {
            auto& o = w.rt.createObject(i == 0 ? "a" : "b");
            if (i == 0 ? c.bodyOnA : c.bodyOnB) o.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
            // Both boxes stay at the origin and overlap fully, so silence can't be explained by
            // distance.
            o.add<BoxCollider>(BoxColliderDef{.isTrigger = i == 0 ? c.triggerOnA : c.triggerOnB});
            o.add<Recorder>(w.calls);
        }
        w.step();
        w.step();
        EXPECT_TRUE(w.calls.empty()) << c.what;
        // The pair is not tracked at all, rather than tracked and kept quiet.
        EXPECT_EQ(w.rt.physics().pairCount(), 0u) << c.what;
    }
}

TEST(Physics, ChildColliderReportsToItsOwnObjectAndToTheBodyObject) {
    World w;
    w.zone("marker", {0, 0, 0}, {2, 2, 2});
    auto& train = w.rt.createObject("train");
    train.add<Rigidbody>(RigidbodyDef{.isKinematic = true});
    train.add<Recorder>(w.calls);
    auto& nose = train.createChild("nose");
    nose.add<BoxCollider>();
    nose.add<Recorder>(w.calls);

    w.step();
    // The marker hears once, with the collider's object "nose" as the other. On the train's side
    // the event goes to the collider's object first and then to the object holding the body.
    EXPECT_EQ(w.calls, (Calls{"marker:enter:nose", "nose:enter:marker", "train:enter:marker"}));
}

TEST(Physics, TurnedBoxesTouchOnlyWhereTheirVolumesMeet) {
    // A long wagon turned 45 degrees: its axis-aligned box reaches the trigger at (3, 0, 3)
    // but the wagon itself passes beside it.
    World w;
    auto& signal = w.zone("signal", {3, 0, 3}, {1, 1, 1});
    auto& wagon = w.mover("wagon", {0, 0, 0}, {0.5f, 1, 8});
    wagon.transform().setLocalEuler({0, -45, 0});

    w.step();
    // Turned by 45 degrees, the half length of 4 and half width of 0.25 reach about 2.83 + 0.18,
    // or 3.0, on x and z. The signal starts at 2.5, so the axis-aligned bounds overlap and a test
    // on bounds alone would report a contact.
    EXPECT_TRUE(wagon.get<BoxCollider>()->bounds().intersects(signal.get<BoxCollider>()->bounds()));
    EXPECT_TRUE(w.calls.empty());

    wagon.transform().setLocalEuler({0, 45, 0});  // now it points straight at the signal
    // The wagon's end now lies near (2.83, 2.83), inside the signal's square from 2.5 to 3.5.
    w.step();
    EXPECT_EQ(w.calls, (Calls{"signal:enter:wagon", "wagon:enter:signal"}));
}

TEST(Physics, BodiesMoveByVelocityAndGravityUnlessKinematic) {
    engine::Runtime rt;
    auto& falling = rt.createObject("falling");
    auto& body = falling.add<Rigidbody>(RigidbodyDef{.velocity = {1, 0, 0}});
    auto& sliding = rt.createObject("sliding");
    sliding.add<Rigidbody>(RigidbodyDef{.useGravity = false, .velocity = {0, 0, 2}});
    auto& held = rt.createObject("held");
    held.add<Rigidbody>(RigidbodyDef{.isKinematic = true, .velocity = {5, 5, 5}});

    // One second in steps of 0.02 s, matching the physics step.
    rt.advance(1.0, kStep);
    EXPECT_NEAR(falling.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
    // Free fall over 1 s is about 4.9 units; the loose bound leaves room for the error of stepwise
    // integration.
    EXPECT_LT(falling.transform().position().y, -4.0f);
    EXPECT_NEAR(sliding.transform().position().z, 2.0f, 1e-4f);
    // A kinematic body ignores both gravity and its own velocity of (5, 5, 5).
    EXPECT_EQ(held.transform().position(), glm::vec3(0.0f));
}

TEST(Physics, ColliderThatLeavesWhileOverlappingEndsSilentlyAndEntersAgainOnReturn) {
    World w;
    auto& zone = w.zone("zone", {0, 0, 0}, {2, 2, 2});
    auto& train = w.mover("train", {0, 0, 0});
    w.step();
    w.calls.clear();

    // Taking a collider out of the simulation drops its pairs without an exit event for either
    // side, so code that counts enters and exits can't rely on an exit here.
    zone.setActive(false);
    w.step();
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.rt.physics().pairCount(), 0u);

    zone.setActive(true);
    w.step();
    // The old pair was forgotten, so the same overlap counts as a new contact and starts with
    // enter, not stay.
    EXPECT_EQ(w.calls, (Calls{"zone:enter:train", "train:enter:zone"}));

    w.calls.clear();
    // Destroying the object ends the contact as silently as deactivating does: the zone gets no
    // exit for the train.
    w.rt.destroy(train);
    w.step();
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.rt.physics().colliderCount(), 1u);
}

TEST(Physics, RemovedBodyOrClearedTriggerExitsAtTheNextStep) {
    World w;
    auto& zone = w.zone("zone", {0, 0, 0}, {2, 2, 2});
    auto& train = w.mover("train", {0, 0, 0});
    w.step();
    w.calls.clear();

    // Both colliders remain, but the pair no longer qualifies, so unlike a deactivated object it
    // ends with an exit for both sides.
    zone.get<BoxCollider>()->isTrigger = false;
    w.step();
    EXPECT_EQ(w.calls, (Calls{"zone:exit:train", "train:exit:zone"}));

    zone.get<BoxCollider>()->isTrigger = true;
    w.step();
    w.calls.clear();
    // Removes just the body component; the train keeps its collider and recorder, and so can still
    // receive the exit.
    w.rt.destroy(*train.get<Rigidbody>());
    w.step();
    EXPECT_EQ(w.calls, (Calls{"zone:exit:train", "train:exit:zone"}));
}

// Destroys whatever enters it, as a pickup collector would.
class Collector : public engine::Behaviour {
  public:
    // Runs while the pair's events are still being delivered, so the physics module has to cope
    // with one side vanishing halfway through.
    void onTriggerEnter(engine::Collider& other) override { runtime().destroy(other.object()); }
};

TEST(Physics, CallbackThatDestroysTheOtherEndsThatPairsEventsAtOnce) {
    World w;
    auto& zone = w.zone("zone", {0, 0, 0}, {2, 2, 2});
    zone.add<Collector>();
    w.mover("diamond", {0, 0, 0});
    w.step();
    // A second step makes sure no stay or exit follows for the destroyed object.
    w.step();
    // The zone's recorder comes before the collector; the diamond's own enter is dropped.
    EXPECT_EQ(w.calls, (Calls{"zone:enter:diamond"}));
    EXPECT_EQ(w.rt.physics().pairCount(), 0u);
}

TEST(Physics, OnlyStartedEnabledBehavioursAreCalled) {
    World w;
    // Disabling the recorder silences the zone's side alone; its collider stays in the simulation,
    // so the train still gets its event.
    w.zone("zone", {0, 0, 0}, {2, 2, 2}).get<Recorder>()->setEnabled(false);
    w.mover("train", {0, 0, 0});
    w.step();
    EXPECT_EQ(w.calls, (Calls{"train:enter:zone"}));
}

TEST(Physics, RaycastReturnsTheNearestHitOrNone) {
    engine::Runtime rt;
    // Boxes are 2 wide, so their faces lie 1 in front of and behind the centre: "near" is met at z
    // = 9, "far" at 19 and "mist" at 4.
    auto box = [&](const char* name, glm::vec3 at, bool trigger) {
        auto& o = rt.createObject(name);
        o.transform().setLocalPosition(at);
        o.add<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}, .isTrigger = trigger});
    };
    box("near", {0, 0, 10}, false);
    box("far", {0, 0, 20}, false);
    box("mist", {0, 0, 5}, true);

    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float maxDistance;
        bool hitTriggers;
        const char* hit;  // null: no hit
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The direction need not have unit length: (0, 0, 3) still reports a distance of 4. A hit
    // exactly at the maximum distance counts. A ray starting inside "near" ignores that box and
    // finds "far" 9 ahead, and the same box seen from z = 30 is met on its back face at 21, again
    // 9 away.
    const Case cases[] = {
        {"first of two solids", {0, 0, 0}, {0, 0, 1}, inf, false, "near", 9.0f},
        {"trigger in front", {0, 0, 0}, {0, 0, 3}, inf, true, "mist", 4.0f},
        {"beyond reach", {0, 0, 0}, {0, 0, 1}, 8.5f, false, nullptr, 0},
        {"exactly at reach", {0, 0, 0}, {0, 0, 1}, 9.0f, false, "near", 9.0f},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, true, nullptr, 0},
        {"starting inside", {0, 0, 10}, {0, 0, 1}, inf, false, "far", 9.0f},
        {"from behind", {0, 0, 30}, {0, 0, -1}, inf, false, "far", 9.0f},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto hit = rt.physics().raycast(c.origin, c.direction, c.maxDistance, c.hitTriggers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.what;
            // Skips the checks below, which read the hit and normalise the direction; for the zero
            // direction that would divide by zero.
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider->object().name, c.hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(hit->point.z, c.origin.z + glm::normalize(c.direction).z * c.distance, 1e-4f)
            << c.what;
    }
}

TEST(Physics, RaycastHitsATurnedBoxOnItsFaceWithThatFacesNormal) {
    engine::Runtime rt;
    auto& o = rt.createObject("turned");
    o.transform().setLocalEuler({0, 45, 0});
    o.add<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}});
    const auto hit = rt.physics().raycast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the box points an edge at the ray. That edge is half the diagonal,
    // about 1.41, from the centre, so the hit comes at about 8.59.
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // It enters through a corner edge; the normal is one of the two faces meeting there.
    EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST(Physics2D, NeedleEntersAndStaysInTheZoneItSweepsOver) {
    World w;
    auto& bar = w.rt.createObject("bar");
    bar.transform().setLocalPosition({960, 100, 0});
    // Makes zones "2", "3" and "4", centred 100 apart and 100 wide, so neighbours share an edge:
    // "2" covers -50 to 50 and "3" covers 50 to 150.
    for (int i = 0; i < 3; ++i) {
        auto& zone = bar.createChild(std::to_string(i + 2));
        zone.transform().setLocalPosition({100.0f * static_cast<float>(i), 0, 0});
        zone.add<BoxCollider2D>(BoxCollider2DDef{.size = {100, 40}});
    }
    auto& needle = bar.createChild("needle");
    needle.add<Rigidbody2D>(Rigidbody2DDef{.isKinematic = true});
    // Here the moving side is both trigger and body, and the zones are plain boxes without
    // recorders, so the list holds the needle's events alone.
    needle.add<BoxCollider2D>(BoxCollider2DDef{.size = {10, 60}, .isTrigger = true});
    needle.add<Recorder>(w.calls);

    w.step();
    needle.transform().setLocalPosition({70, 0, 0});  // wholly over zone "3"
    w.step();
    w.step();
    // The needle spans -5 to 5 at first and 65 to 75 after the move, so it changes zones within
    // one step; the exit from "2" is delivered before the enter into "3".
    EXPECT_EQ(w.calls, (Calls{"needle:enter2D:2", "needle:exit2D:2", "needle:enter2D:3",
                              "needle:stay2D:3"}));
    // Pairs in 3D and 2D are counted separately, and the 2D contact must not show up in the 3D
    // count.
    EXPECT_EQ(w.rt.physics().pairCount(), 0u);
    EXPECT_EQ(w.rt.physics().pairCount2D(), 1u);
}

TEST(Physics2D, BoundsLieInTheWorldPlaneOfTheObject) {
    engine::Runtime rt;
    auto& panel = rt.createObject("panel");
    panel.transform().setLocalPosition({100, 50, 7});
    panel.transform().setLocalScale({2, 2, 1});
    auto& zone = panel.createChild("zone");
    zone.transform().setLocalEuler({0, 0, 90});
    auto& box = zone.add<BoxCollider2D>(BoxCollider2DDef{.center = {5, 0}, .size = {20, 10}});

    // The offset (5, 0) turns by 90 degrees into (0, 5), doubles to (0, 10) under the panel's
    // scale and lands at (100, 60). The size 20 by 10 becomes 10 by 20 when turned and 20 by 40
    // when scaled. The panel's z of 7 plays no part.
    const engine::Bounds2D b = box.bounds();
    EXPECT_NEAR(b.center().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b.center().y, 60.0f, 1e-3f);
    EXPECT_NEAR(b.size().x, 20.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 40.0f, 1e-3f);
}

}  // namespace
