// The track-side content and cameras a shipped level builds from its file (City level 6: an
// other train with its signal, and a crossing with two vehicles a side), driven as a player
// meets them: the signal's blink, the other train shown, passing, clearing the signal and
// removed; the crossing opening, its traffic crossing and the signal clearing after it, with
// barriers, arm and vehicles consistent every frame; the red lamp dark after the off zone; and
// the three switchable cameras with the chase view following the train.
#include <algorithm>

#include "content/level_data.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "level/NPCcarsDetection.h"
#include "level/RedLightOnScript.h"
#include "level/RotateBar.h"
#include "level/SignalManager.h"
#include "level_game.h"
#include "services/camera_rig/camera_brain.h"

namespace level_test {
namespace {

class Trackside : public LevelGame {
  protected:
    Trackside() {
        openLevel(content::LevelMode::City, 6);
        frames(1);
        red = lamp("Red");
        yellow = lamp("Yellow");
        green = lamp("Green");
    }
    std::shared_ptr<engine::Material> lamp(const char* name) {
        return object("SignalPost")->child(name)->get<engine::MeshRenderer>()->sharedMaterial;
    }
    static bool lit(const std::shared_ptr<engine::Material>& m) {
        return m->isKeywordEnabled("_EMISSION");
    }
    // Stands the shown train still at `metres` along the main line.
    void standAt(float metres) {
        auto& rails = *rt.findObjectOf<rail::TrackComponent>();
        loco().placeOn(rails, {*rails.network.find("main"), metres});
        loco().setSpeed(0.0f);
    }
    // Metres from a vehicle to the crossing's track centre line, across the rails.
    float fromRails(const engine::SceneObject& car) {
        const glm::vec3 crossing = 0.5f * (object("Barrier0L")->transform().position() +
                                           object("Barrier0R")->transform().position());
        const glm::vec3 along = glm::normalize(object("RotateBar0")->transform().forward());
        glm::vec3 off = car.transform().position() - crossing;
        off.y = 0.0f;
        return glm::length(off - along * glm::dot(off, along));
    }
    std::shared_ptr<engine::Material> red, yellow, green;
    // Where the level file puts the crossing's opening zone and the signal's off zone.
    const content::LevelData level = std::get<content::LevelData>(
        content::loadLevel(content::levelFile(content::LevelMode::City, 6)));
    const float openAt = level.crossings.at(0).openAt;
    const float offAt = level.signals.at(0).offAt.value();
};

TEST_F(Trackside, SignalAndCrossingsShareTheLevelsLampsAndStartDark) {
    for (const char* post : {"SignalPost", "CrossingPost0"}) {
        engine::SceneObject* p = object(post);
        ASSERT_NE(p, nullptr) << post;
        EXPECT_EQ(p->child("Red")->get<engine::MeshRenderer>()->sharedMaterial, red) << post;
        EXPECT_EQ(p->child("Green")->get<engine::MeshRenderer>()->sharedMaterial, green) << post;
    }
    EXPECT_FALSE(lit(red) || lit(yellow) || lit(green));
    engine::SceneObject* other = object("NPCTrain_freight");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->tag, "Hurdel");
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(game::RedLightOnScript::Instance->NPC1Train.get(), other);
    const auto* bar = object("RotateBar0")->get<game::RotateBar>();
    ASSERT_EQ(bar->LeftCars.size(), 2u);
    ASSERT_EQ(bar->RightCars.size(), 2u);
    for (const auto& car : bar->LeftCars) {
        EXPECT_EQ(car->tag, "MaxCar");
        ASSERT_NE(car->child("Hurdel"), nullptr);
        EXPECT_EQ(car->child("Hurdel")->tag, "Hurdel");
    }
}

TEST_F(Trackside, OtherTrainIsShownPassesClearsTheSignalAndIsRemoved) {
    standAt(245.0f);
    loco().setSpeed(5.0f);
    step(2.0);
    engine::Ref<engine::SceneObject> other = object("NPCTrain_freight");
    EXPECT_TRUE(other->activeSelf()) << "the player's train reached the signal's zone";
    loco().setSpeed(0.0f);
    rt.input().setKey(engine::Key::Space, true);
    const double seen = rt.clock().time();
    bool blinked = false;
    until([&] { return (blinked = blinked || lit(red)) && !lit(red); }, 2.0);
    EXPECT_TRUE(blinked);
    // 340 m on its own track at 40 km/h brings it to the detection point in about 31 s.
    const double cleared = until([&] { return lit(yellow); }, 40.0);
    EXPECT_NEAR(cleared - seen, 31.0, 3.0);
    until([&] { return lit(green); }, 2.0);
    EXPECT_TRUE(lit(green));
    EXPECT_FALSE(lit(red)) << "held dark while the signal is clear";
    const double removed = until([&] { return !other; }, 20.0);
    EXPECT_FALSE(other);
    EXPECT_GT(removed - cleared, 4.0);
}

TEST_F(Trackside, CrossingOpensForTrafficThenClearsOnceTheVehiclesHaveCrossed) {
    standAt(openAt);
    frames(2);
    auto* bar = object("RotateBar0")->get<game::RotateBar>();
    engine::Ref<engine::SceneObject> first = bar->LeftCars[0];
    const glm::vec3 waiting = first->transform().position();
    EXPECT_EQ(object("Barrier0L")->get<engine::Animator>()->currentState(), "Up");
    step(2.5);
    EXPECT_GT(glm::distance(first->transform().position(), waiting), 0.0f);
    const double greenAt = until([&] { return lit(green); }, 60.0);
    ASSERT_TRUE(lit(green));
    EXPECT_GT(greenAt, 15.0) << "the vehicles need a while to cross";
    // By then every vehicle has crossed the rails: none is left within the track's width.
    for (const auto* side : {&bar->LeftCars, &bar->RightCars})
        for (const auto& car : *side) EXPECT_GT(fromRails(*car), 4.0f) << car->name;
}

TEST_F(Trackside, CrossingShowsOneStateAtATime) {
    // Every frame from the train's arrival until the signal has cleared: a vehicle on the rails
    // has the barriers raised for it, and the crossing's arm shows clear only with the rails free.
    standAt(openAt);
    frames(2);
    const auto* bar = object("RotateBar0")->get<game::RotateBar>();
    const engine::Animator* barriers[] = {object("Barrier0L")->get<engine::Animator>(),
                                          object("Barrier0R")->get<engine::Animator>()};
    const engine::Animator* arm =
        object("CrossingPost0")->child("SignalArm")->get<engine::Animator>();
    bool armCleared = false, greenSeen = false;
    for (double t = 0; t < 40.0; t += kFrame) {
        frames(1);
        bool onRails = false;
        for (const auto* side : {&bar->LeftCars, &bar->RightCars})
            for (const auto& car : *side) onRails = onRails || fromRails(*car) < 3.0f;
        const bool clear = arm->currentState() == "Up";
        armCleared = armCleared || clear;
        greenSeen = greenSeen || lit(green);
        if (onRails) {
            for (const engine::Animator* b : barriers)
                ASSERT_EQ(b->currentState(), "Up")
                    << "a vehicle on the rails under a lowered boom at " << t << " s";
            ASSERT_FALSE(clear) << "the arm shows clear with a vehicle on the rails at " << t
                                << " s";
        }
    }
    EXPECT_TRUE(armCleared);
    EXPECT_TRUE(greenSeen);
    for (const engine::Animator* b : barriers)
        EXPECT_EQ(b->currentState(), "Down") << "closed to the road again";
}

TEST_F(Trackside, RedLampStaysDarkOnceTheTrainHasPassedTheOffZone) {
    // The signal's zone starts the blink and the crossing resumes it; once the train has been
    // in the off zone the lamp stays dark all the same, whatever opens after.
    standAt(250.0f);
    bool blinked = false;
    until([&] { return (blinked = blinked || lit(red)) && !lit(red); }, 2.0);
    ASSERT_TRUE(blinked);
    standAt(offAt);
    frames(3);
    standAt(openAt);
    for (double t = 0; t < 5.0; t += kFrame) {
        frames(1);
        ASSERT_FALSE(lit(red)) << t << " s after the crossing opened";
    }
    EXPECT_EQ(object("Barrier0L")->get<engine::Animator>()->currentState(), "Up")
        << "the crossing did open";
}

TEST_F(Trackside, ThreeCamerasCycleAndTheChaseViewFollowsTheTrain) {
    auto* starter = object("SignalManager")->get<game::SignalManager>();
    ASSERT_EQ(starter->Camers.size(), 3u);
    EXPECT_EQ(engine::Camera::main(rt)->object().name, "ChaseCamera");
    loco().setSpeed(15.0f);
    step(3.0);
    const glm::vec3 look = rt.findWithTag("LookPoint")->transform().position();
    const glm::vec3 chase = object("ChaseCamera")->transform().position();
    EXPECT_LT(glm::distance(chase, look), 30.0f);
    EXPECT_GT(glm::distance(chase, look), 10.0f);
    for (const char* name : {"CabCamera", "OrbitCamera", "ChaseCamera"}) {
        starter->ChangeCameraTrain();
        frames(2);
        ASSERT_NE(engine::Camera::main(rt), nullptr);
        EXPECT_EQ(engine::Camera::main(rt)->object().name, name);
    }
    starter->ChangeCameraTrain();
    frames(2);
    const glm::vec3 cab = object("CabCamera")->transform().position();
    EXPECT_LT(glm::distance(cab, rt.findWithTag("LookPoint")->transform().position()), 6.0f);
}

}  // namespace
}  // namespace level_test
