// The spline locomotive in a running scene: the driver's controls, speed and odometer, hills,
// junctions, and the consist placed car by car along the track at every physics step.

#include <gtest/gtest.h>

#include <vector>

#include "rail_scene.h"

namespace {

using rail::Branch;
using rail::LocomotiveKind;
using rail_test::expectNear;

// A spline locomotive; `train` picks its ratings.
struct Scene : rail_test::RailScene {
    explicit Scene(int train = 0) : RailScene(LocomotiveKind::Spline, rail::trainRatings(train)) {}
};

// With no throttle, the first second must leave the speed at exactly zero: rolling resistance
// opposes motion but must not push a standing train backwards.
TEST(SplineLocomotive, PlacedOnTheTrackAndDrivenByTheThrottle) {
    Scene s;
    const auto main = s.addTrack("main", rail_test::straight(1000.0f));
    s.place(main, 30.0f);
    expectNear(s.engine->transform().position(), {0, 0, 30}, 1e-3f);
    s.run(1.0);
    EXPECT_EQ(s.loco->speed(), 0.0f);

    s.loco->throttle = 1.0f;
    s.run(4.0);
    // On level track the net acceleration at full throttle is traction less rolling resistance.
    // From rest, 4 s give a speed of 4 * accel and a distance of 0.5 * accel * 4^2, hence the 16
    // below. The distance tolerance leaves room for motion being summed in physics steps instead
    // of integrated exactly.
    const float accel = s.loco->ratings().acceleration - s.loco->ratings().rollingResistance;
    EXPECT_NEAR(s.loco->speed(), accel * 4.0f, 0.05f);
    EXPECT_NEAR(s.loco->speedKmh(), s.loco->speed() * 3.6f, 1e-4f);
    EXPECT_NEAR(s.loco->trackPosition().distance, 30.0f + 0.5f * accel * 16.0f, 0.2f);
    // The odometer starts at zero where the train is placed, so the 30 m start is taken off the
    // track position.
    EXPECT_NEAR(s.loco->distanceTravelled(), s.loco->trackPosition().distance - 30.0f, 1e-3f);
    expectNear(s.engine->transform().forward(), {0, 0, 1}, 1e-4f);
}

TEST(SplineLocomotive, AcceleratesToTopSpeedAndNoFurther) {
    for (int train = 0; train < rail::kTrainCount; ++train) {
        const rail::TrainRatings& ratings = rail::trainRatings(train);
        Scene s(train);
        s.place(s.addTrack("main", rail_test::straight(8000.0f)), 10.0f);
        s.loco->throttle = 1.0f;
        // Seconds from rest to top speed at constant net acceleration, with the speed in m/s. The
        // run is split around this moment: 2 s before it the train must still be slower, and 28 s
        // after it the speed must have settled on the limit without passing it.
        const double toTop =
            ratings.topSpeed() / (ratings.acceleration - ratings.rollingResistance);
        s.run(toTop - 2.0);
        EXPECT_LT(s.loco->speedKmh(), ratings.topSpeedKmh) << train;
        s.run(30.0);
        EXPECT_NEAR(s.loco->speedKmh(), ratings.topSpeedKmh, 1e-3f) << train;
    }
}

TEST(SplineLocomotive, StopsWhereItsBrakingDistanceSays) {
    const struct {
        int train;
        float speed, brake;
    } cases[] = {{0, 22.0f, 1.0f}, {2, 25.0f, 0.6f}, {5, 45.0f, 1.0f}};
    for (const auto& c : cases) {
        Scene s(c.train);
        s.place(s.addTrack("main", rail_test::straight(3000.0f)), 20.0f);
        s.loco->setSpeed(c.speed);
        s.loco->brake = c.brake;
        // Taken before the run, while the starting speed is known. The track is level and the
        // throttle shut, so only the brake and rolling resistance slow the train.
        const float expected = s.loco->brakingDistance(c.speed, c.brake);
        s.runUntilStopped();
        EXPECT_NEAR(s.loco->trackPosition().distance - 20.0f, expected, 0.05f) << c.train;
    }
}

TEST(SplineLocomotive, EmergencyBrakesStopTheTrainAndStayOn) {
    Scene s(3);
    s.place(s.addTrack("main", rail_test::straight(3000.0f)), 20.0f);
    s.loco->throttle = 1.0f;
    s.loco->setSpeed(30.0f);
    s.loco->emergencyBrakes = true;
    s.run(2.0);
    // The open throttle adds nothing while the emergency brakes are on. Each second takes off 2.5
    // m/s plus rolling resistance, so 2 s from 30 m/s leave 25 m/s less twice the rolling
    // resistance.
    EXPECT_NEAR(s.loco->speed(), 30.0f - 2.0f * (2.5f + s.loco->ratings().rollingResistance),
                0.05f);
    s.runUntilStopped();
    const float stoppedAt = s.loco->trackPosition().distance;
    s.run(5.0);  // the throttle is still open
    EXPECT_EQ(s.loco->speedKmh(), 0.0f);
    // Exact equality, because a stopped train must not creep at all, even by a rounding error per
    // step.
    EXPECT_EQ(s.loco->trackPosition().distance, stoppedAt);
}

TEST(SplineLocomotive, EnginesOffGiveNoTraction) {
    Scene s(4);
    s.place(s.addTrack("main", rail_test::straight(3000.0f)), 20.0f);
    s.loco->throttle = 1.0f;
    // The throttle stays fully open, so this switch alone has to cut the traction.
    s.loco->enginesOn = false;
    s.run(3.0);
    EXPECT_EQ(s.loco->speed(), 0.0f);
    // Moving, it only coasts down under rolling resistance.
    s.loco->setSpeed(20.0f);
    s.run(10.0);
    EXPECT_NEAR(s.loco->speed(), 20.0f - 10.0f * s.loco->ratings().rollingResistance, 0.01f);
}

TEST(SplineLocomotive, RollsBackDownAClimbWithTheEnginesOff) {
    Scene s;
    s.place(s.addTrack("hill", rail_test::climb(1000.0f, 0.03f)), 500.0f);
    s.loco->enginesOn = false;
    s.run(5.0);
    // Speed is signed along the track and negative when rolling back, while speedKmh() gives the
    // magnitude: 0.5 m/s backwards reads as 1.8 km/h.
    EXPECT_LT(s.loco->speed(), -0.5f);
    EXPECT_GT(s.loco->speedKmh(), 1.8f);
    // Half of 0.25 * 5^2 is about 3.1 m, which puts the train near 496.9 m, clear of this bound.
    EXPECT_LT(s.loco->trackPosition().distance, 497.5f);  // 0.25 m/s^2 back for 5 s
    EXPECT_LT(s.engine->transform().position().y, 15.0f);
    EXPECT_GT(s.engine->transform().forward().y, 0.02f);  // still facing up the hill
    // A held brake stops it and keeps it there.
    s.loco->brake = 1.0f;
    // The brake has to work against backward motion here and then hold against the slope without
    // driving the train uphill.
    s.runUntilStopped();
    const float heldAt = s.loco->trackPosition().distance;
    s.run(3.0);
    EXPECT_EQ(s.loco->trackPosition().distance, heldAt);
    // With the engines on again it climbs.
    s.loco->brake = 0.0f;
    s.loco->enginesOn = true;
    s.loco->throttle = 1.0f;
    s.run(8.0);
    EXPECT_GT(s.loco->trackPosition().distance, heldAt + 5.0f);
}

TEST(SplineLocomotive, TakesTheBranchSetWhenItCrossesAndItsWagonsFollow) {
    Scene s;
    const auto trunk = s.addTrack("trunk", rail_test::straight(200.0f));
    std::vector<glm::vec3> leftPoints, rightPoints;
    // Both branches start at x = 0, z = 200, where the trunk ends, and leave it heading north, so
    // the join has no kink. The left one bends to negative x and the right one to positive x, so
    // the sign of x tells which way a car went.
    for (float a = 0.0f; a <= 60.0f; a += 10.0f) {
        const float r = glm::radians(a);
        leftPoints.push_back({-300.0f + 300.0f * std::cos(r), 0.0f, 200.0f + 300.0f * std::sin(r)});
        rightPoints.push_back({300.0f - 300.0f * std::cos(r), 0.0f, 200.0f + 300.0f * std::sin(r)});
    }
    const auto left = s.addTrack("left", leftPoints);
    const auto right = s.addTrack("right", rightPoints);
    const std::size_t junction = s.rails->network.addJunction(trunk, 200.0f, left, right).value();
    for (const char* name : {"w0", "w1", "w2"}) s.addWagon(name);
    s.place(trunk, 150.0f);

    s.rails->network.setJunction(junction, Branch::Right);
    s.loco->setSpeed(10.0f);
    s.loco->throttle = 0.05f;  // just about holds its speed
    // About 60 m at 10 m/s carries the engine from 150 m to roughly 10 m past the junction at 200
    // m.
    s.run(6.0);
    EXPECT_EQ(s.loco->trackPosition().track, right);
    EXPECT_GT(s.engine->transform().position().x, 0.0f);
    // Switched back under the train: the engine stays on its branch, and the wagons still on
    // the trunk take the way the engine went.
    s.rails->network.setJunction(junction, Branch::Left);
    s.run(6.0);
    EXPECT_EQ(s.loco->trackPosition().track, right);
    // The trunk lies at x = 0 and the left branch at negative x, so a positive x places each wagon
    // on the right branch.
    for (const auto& wagon : s.loco->wagons) EXPECT_GT(wagon->transform().position().x, 0.0f);
}

TEST(SplineLocomotive, WagonsFollowAtTheirSpacingAroundACurve) {
    Scene s;
    const auto line = s.addTrack("line", rail_test::leadThenCurve(120.0f, 150.0f, 90.0f));
    // The engine comes first, so cars[i] is the car directly ahead of wagons[i].
    std::vector<engine::SceneObject*> cars{s.engine};
    for (const char* name : {"w0", "w1", "w2", "w3"}) cars.push_back(&s.addWagon(name));
    s.place(line, 100.0f);
    s.loco->setSpeed(15.0f);
    s.run(8.0);  // well into the curve, the last wagon too

    const rail::Track& track = s.net().track(line);
    const float engineAt = s.loco->trackPosition().distance;
    // The curve begins at 120 m. With the last wagon beyond 130 m the whole train is on the bend,
    // which the strict chord check below needs: on straight track chord and spacing would be
    // equal.
    ASSERT_GT(engineAt - s.loco->wagonOffset(3), 130.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        const float at = engineAt - s.loco->wagonOffset(i);
        const engine::Transform& t = s.loco->wagons[i]->transform();
        expectNear(t.position(), track.position(at), 1e-3f);
        expectNear(t.forward(), track.tangent(at), 1e-4f);
        // Around the curve the straight line between centres is a little shorter than the
        // spacing along the track, never longer.
        const float spacing =
            i == 0 ? s.loco->wagonOffset(0) : s.loco->wagonOffset(i) - s.loco->wagonOffset(i - 1);
        // Wagon offsets are measured from the engine, so the gap between two wagons is the
        // difference of theirs. On this 150 m radius, 20 m of track has a chord of 300 * sin(10 /
        // 150), about 19.985 m, well inside the 0.5% allowed.
        const float chord = glm::distance(cars[i]->transform().position(), t.position());
        EXPECT_LT(chord, spacing);
        EXPECT_GT(chord, spacing * 0.995f);
    }
}

TEST(SplineLocomotive, ChildObjectsMoveWithTheEngine) {
    Scene s;
    s.place(s.addTrack("line", rail_test::leadThenCurve(50.0f, 100.0f, 90.0f)), 20.0f);
    engine::SceneObject& deer = s.engine->createChild("Deer");
    deer.tag = "Deer";
    deer.transform().setLocalPosition({0, 1, 5});
    engine::SceneObject& childWagon = s.engine->createChild("Wagon");
    // This wagon is also a child of the engine, so it inherits the engine's motion and is placed
    // on the track as well. Its final world position must come from the track.
    s.loco->wagons.emplace_back(&childWagon);
    s.loco->setSpeed(12.0f);
    s.run(8.0);

    const engine::Transform& e = s.engine->transform();
    // By now the engine has turned into the curve, so the local offset has to be rotated with it;
    // adding it unrotated would miss.
    expectNear(deer.transform().position(), e.position() + e.rotation() * glm::vec3(0, 1, 5),
               1e-3f);
    const float wagonAt = s.loco->trackPosition().distance - s.loco->wagonOffset(0);
    expectNear(childWagon.transform().position(), s.net().track(0).position(wagonAt), 1e-3f);
    expectNear(childWagon.transform().forward(), s.net().track(0).tangent(wagonAt), 1e-4f);
}

TEST(SplineLocomotive, StopsDeadAtATrackEndThatLeadsNowhere) {
    Scene s;
    s.place(s.addTrack("main", rail_test::straight(300.0f)), 250.0f);
    s.loco->throttle = 1.0f;
    s.loco->setSpeed(20.0f);
    // The 50 m left take at most 2.5 s at 20 m/s or more, so the train reaches the end well within
    // the run, and the open throttle must not keep its speed above zero there.
    s.run(5.0);
    EXPECT_EQ(s.loco->speed(), 0.0f);
    EXPECT_NEAR(s.loco->trackPosition().distance, 300.0f, 1e-3f);
}

TEST(SplineLocomotive, WithoutItsTracksTheTrainStandsStill) {
    // Never placed on a track, the locomotive has no network, and full throttle must leave the
    // engine at the origin where it was created.
    Scene unplaced;
    unplaced.addTrack("main", rail_test::straight(300.0f));
    unplaced.loco->throttle = 1.0f;
    unplaced.run(2.0);
    expectNear(unplaced.engine->transform().position(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(unplaced.loco->network(), nullptr);

    Scene s;
    s.place(s.addTrack("main", rail_test::straight(300.0f)), 50.0f);
    s.loco->throttle = 1.0f;
    s.run(1.0);
    const glm::vec3 before = s.engine->transform().position();
    // The network lives in the component on this object. Once it is destroyed, the locomotive must
    // report no network and hold its last position, although it was moving with the throttle open.
    s.rt.destroy(s.rails->object());
    s.run(2.0);
    expectNear(s.engine->transform().position(), before, 0.0f);
    EXPECT_EQ(s.loco->network(), nullptr);
}

}  // namespace
