// Where held brakes bring a train to rest: on one grade the closed-form braking distance, and
// the cases that end otherwise (standing, the line ending first, a descent the brakes cannot
// hold).
#include "services/rail/stopping_point.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A straight line 2 km long along +z falling `drop` metres per metre (negative climbs).
rail::RailNetwork line(float drop) {
    rail::RailNetwork net;
    const std::array<glm::vec3, 2> points = {glm::vec3(0, 0, 0),
                                             glm::vec3(0, -2000.0f * drop, 2000.0f)};
    net.addTrack("line", points);
    return net;
}

TEST(StoppingPoint, OnOneGradeItIsTheBrakingDistance) {
    const rail::TrainRatings& ratings = rail::trainRatings(2);
    struct Case {
        float drop, speed;
    };
    for (const Case c :
         {Case{0.0f, 25.0f}, Case{0.0f, 3.0f}, Case{0.02f, 20.0f}, Case{-0.03f, 20.0f}}) {
        const rail::RailNetwork net = line(c.drop);
        const auto stop = rail::stoppingPoint(net, {0, 100.0f}, ratings, {.speed = c.speed});
        ASSERT_TRUE(stop) << c.drop;
        const float slope = net.tangent({0, 100.0f}).y;
        EXPECT_NEAR(stop->distance - 100.0f,
                    rail::brakingDistance(ratings, c.speed, 1.0f, false, slope), 0.05f)
            << "drop " << c.drop << " at " << c.speed << " m/s";
    }
}

TEST(StoppingPoint, StandingTheLineEndingAndADescentTooSteep) {
    const rail::TrainRatings& ratings = rail::trainRatings(0);
    const rail::RailNetwork flat = line(0.0f);
    EXPECT_EQ(rail::stoppingPoint(flat, {0, 300.0f}, ratings, {.speed = 0.0f})->distance, 300.0f);
    EXPECT_EQ(rail::stoppingPoint(flat, {0, 300.0f}, ratings, {.speed = -4.0f})->distance, 300.0f);
    // 45 m/s needs about 640 m: the line ends 100 m ahead.
    EXPECT_NEAR(rail::stoppingPoint(flat, {0, 1900.0f}, ratings, {.speed = 45.0f})->distance,
                flat.track(0).length(), 0.01f);
    // One in five down: gravity pulls harder than the brakes hold.
    EXPECT_FALSE(
        rail::stoppingPoint(line(0.2f), {0, 10.0f}, ratings, {.speed = 5.0f, .reach = 1500.0f}));
}

}  // namespace
