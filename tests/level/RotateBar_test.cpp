// The crossing that opens for road traffic as the player's train arrives: the released hold,
// the raised barriers, the vehicles sent across 2 s later one every 0.5 s (left side first),
// each move 55 s with the default easing, and a second entry restarting the moves.
#include "level/RotateBar.h"

#include "engine/tweens.h"
#include "level/RedLightOnScript.h"
#include "trackside_world.h"

namespace {

using trackside_test::World;

// The members are built in order on top of World, so the zones, barriers and vehicles exist before
// the constructor body wires them into the script.
struct Crossing : World {
    game::RedLightOnScript& red = zone<game::RedLightOnScript>("RedLightOn", {0, 0, 100});
    engine::Animator& left = barrier("left barrier");
    engine::Animator& right = barrier("right barrier");
    game::RotateBar& script = zone<game::RotateBar>("RotateBar");
    engine::SceneObject& leftEnd = point("left end", {-40, 0, 20});
    engine::SceneObject& rightEnd = point("right end", {40, 0, 20});
    // The left vehicles start 6 apart in x, yet both are sent to x = 40, so L0 covers 70 and L1
    // covers 76 in the same time.
    std::vector<engine::SceneObject*> leftCars{&point("L0", {-30, 0, 20}),
                                               &point("L1", {-36, 0, 20})};
    std::vector<engine::SceneObject*> rightCars{&point("R0", {30, 0, 20})};

    Crossing() {
        // The hold starts on so that its release can be seen; with false here, the check that the
        // train clears it would pass without the script doing anything.
        red.LightOn = true;
        script._anim1 = &left;
        script._anim2 = &right;
        for (auto* car : leftCars) script.LeftCars.push_back(car);
        for (auto* car : rightCars) script.RightCars.push_back(car);
        // The targets are named for their side, not for who drives there: left vehicles end at the
        // right target (x = 40) and right ones at the left target (x = -40).
        script.LeftTargetPosition = &leftEnd;
        script.RightTargetPosition = &rightEnd;
        frame();
    }
    engine::SceneObject& point(const char* name, glm::vec3 at) {
        auto& o = rt.createObject(name);
        o.transform().setLocalPosition(at);
        return o;
    }
    float x(const engine::SceneObject* car) const { return car->transform().position().x; }
    bool moving(const engine::SceneObject* car) { return rt.tweens().isTweening(*car); }
};

TEST(RotateBar, TrainOpensTheCrossingAndReleasesTheRedLamp) {
    Crossing c;
    c.enter(c.script, "TrainEngine");
    c.frame();
    EXPECT_FALSE(c.red.LightOn);
    EXPECT_EQ(c.left.currentState(), "Up");
    EXPECT_EQ(c.right.currentState(), "Up");
}

TEST(RotateBar, VehiclesStartTwoSecondsLaterHalfASecondApartLeftSideFirst) {
    Crossing c;
    const double entry = c.enter(c.script, "TrainEngine");
    struct Start {
        const engine::SceneObject* car;
        double at;
    };
    // Start times must ascend, because each step is measured from the present time: after checking
    // 2.0 s the next step is 0.5 s less one kStep.
    const Start starts[] = {{c.leftCars[0], 2.0}, {c.leftCars[1], 2.5}, {c.rightCars[0], 3.0}};
    for (const Start& s : starts) {
        // Stops one kStep short of the start time, so the single frame that follows has to be the
        // one that begins the move.
        c.step(entry + s.at - World::kStep - c.now());
        EXPECT_FALSE(c.moving(s.car)) << s.car->name << " waits until " << s.at;
        c.frame();
        EXPECT_TRUE(c.moving(s.car)) << s.car->name << " starts at " << s.at;
    }
}

TEST(RotateBar, EachMoveLasts55SecondsWithTheDefaultEaseToTheFarTarget) {
    Crossing c;
    const double entry = c.enter(c.script, "TrainEngine");
    // L0 starts at 2.0 s, so 27.5 s later it is halfway through its 55 s. Quadratic ease-out gives
    // 0.75 there, hence x = -30 + 70 * 0.75 = 22.5, where a linear move would show 5.
    c.step(entry + 2.0 + 27.5 - c.now());
    const float half = engine::eased(engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(c.x(c.leftCars[0]), -30.0f + 70.0f * half, 0.05f);
    // R0 starts last, at 3.0 s, so 58 s after entry all three moves are over.
    c.step(entry + 3.0 + 55.0 - c.now());
    EXPECT_NEAR(c.x(c.leftCars[0]), 40.0f, 1e-3f);
    EXPECT_NEAR(c.x(c.leftCars[1]), 40.0f, 1e-3f) << "both left vehicles end on one point";
    EXPECT_NEAR(c.x(c.rightCars[0]), -40.0f, 1e-3f);
}

TEST(RotateBar, SecondEntryRestartsTheMovesFromWhereTheVehiclesAre) {
    Crossing c;
    const double entry = c.enter(c.script, "TrainEngine");
    c.step(entry + 10.0 - World::kStep - c.now());
    const double again = c.enter(c.script, "TrainEngine");
    ASSERT_NEAR(again - entry, 10.0, 1e-3);
    c.step(again + 2.0 - c.now());
    // The position is sampled as the second move begins. The first move has then run 10 of its 55
    // s, which puts L0 near x = -6.9.
    const float restartX = c.x(c.leftCars[0]);
    EXPECT_GT(restartX, -30.0f);
    c.step(27.5);
    const float half = engine::eased(engine::Ease::OutQuad, 0.5f);
    // The two moves are far enough apart here to tell which one shows: the newer gives about 28.3,
    // while the first, 37.5 s in, would give about 32.9.
    EXPECT_NEAR(c.x(c.leftCars[0]), restartX + (40.0f - restartX) * half, 0.05f)
        << "the newer move wins what is shown";
    c.step(28.0);
    EXPECT_NEAR(c.x(c.leftCars[0]), 40.0f, 1e-3f);
}

TEST(RotateBar, OtherTagsAreIgnored) {
    for (const std::string& tag : trackside_test::kTags) {
        if (tag == "TrainEngine") continue;
        // A fresh crossing for each tag keeps one tag's effect from being blamed on the next.
        Crossing c;
        c.enter(c.script, tag);
        // Half a second past the time the first left vehicle would have started.
        c.step(2.5);
        EXPECT_TRUE(c.red.LightOn) << tag;
        EXPECT_EQ(c.left.currentState(), "Down") << tag;
        EXPECT_FALSE(c.moving(c.leftCars[0])) << tag;
    }
}

}  // namespace
