// Track curves and travel across the network: arc-length distances, the queries a train and
// the renderer use, junctions taken as set, and odd control points that must not break a level.
#include "services/rail/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using rail::Branch;
using rail::RailNetwork;
using rail::Track;
using rail::TrackPosition;

constexpr float kPi = std::numbers::pi_v<float>;

// Points on a circle of `radius` about `centre` (in the ground plane) from angle `from` to
// `to` in degrees, every `step` degrees; angle 0 lies at +x from the centre.
std::vector<glm::vec3> arc(glm::vec3 centre, float radius, float from, float to, float step) {
    std::vector<glm::vec3> points;
    const float dir = to > from ? 1.0f : -1.0f;
    for (float a = from; dir * (to - a) > -1e-3f; a += dir * step) {
        const float r = glm::radians(a);
        points.push_back(centre + radius * glm::vec3(std::cos(r), 0.0f, std::sin(r)));
    }
    return points;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Track, StraightTrackMeasuresAndPlacesExactly) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
    const Track track("main", points);
    EXPECT_EQ(track.id(), "main");
    EXPECT_NEAR(track.length(), 200.0f, 1e-3f);
    expectNear(track.position(50.0f), {0, 0, 50}, 1e-3f);
    expectNear(track.tangent(150.0f), {0, 0, 1}, 1e-5f);
    EXPECT_NEAR(track.gradient(10.0f), 0.0f, 1e-6f);
    expectNear(track.up(10.0f), {0, 1, 0}, 1e-5f);
}

TEST(Track, PassesThroughEveryControlPoint) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {10, 1, 40}, {-20, 3, 90}, {5, 0, 150}};
    const Track track("wiggle", points);
    for (const glm::vec3& p : points)
        expectNear(track.position(track.closestDistance(p)), p, 0.01f);
    expectNear(track.position(0.0f), points.front(), 1e-4f);
    expectNear(track.position(track.length()), points.back(), 1e-3f);
}

TEST(Track, DistanceIsArcLengthAroundACurve) {
    // A quarter circle of radius 100 has length 50 pi; equal steps of distance are equal steps
    // of curve, so wagons spaced by distance sit evenly on it.
    const Track track("curve", arc({0, 0, 0}, 100.0f, 0.0f, 90.0f, 10.0f));
    EXPECT_NEAR(track.length(), 50.0f * kPi, 0.2f);
    for (float d = 0.0f; d + 2.0f < track.length(); d += 7.3f) {
        EXPECT_NEAR(glm::distance(track.position(d), track.position(d + 2.0f)), 2.0f, 0.01f) << d;
    }
    // Between the end spans (whose far sides are mirrored, not known) it keeps to the circle.
    for (float d = 20.0f; d < track.length() - 20.0f; d += 7.3f) {
        const glm::vec3 p = track.position(d);
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 100.0f, 0.05f) << d;
    }
}

// Distances are looked up through an index of whole metres: positions must run on without a
// jump everywhere, at and around each whole metre, over long spans and over spans much shorter
// than a metre (many samples to one metre) alike.
TEST(Track, PositionsRunOnSmoothlyAcrossWholeMetresAndShortSpans) {
    const std::vector<glm::vec3> points{{0, 0, 0},       {0, 0, 0.3f}, {0.1f, 0, 0.5f},
                                        {0.3f, 0, 0.9f}, {2, 0, 12},   {3, 0.5f, 12.4f},
                                        {3.2f, 0.5f, 30}};
    const Track track("mixed", points);
    constexpr float kStep = 0.05f;
    for (float d = 0.0f; d + kStep < track.length(); d += kStep) {
        const float moved = glm::distance(track.position(d), track.position(d + kStep));
        EXPECT_NEAR(moved, kStep, 0.01f) << d;
    }
    for (int metre = 1; static_cast<float>(metre) < track.length(); ++metre) {
        const float m = static_cast<float>(metre);
        EXPECT_LT(glm::distance(track.position(m - 1e-3f), track.position(m)), 2e-3f) << m;
        EXPECT_LT(glm::distance(track.position(m), track.position(m + 1e-3f)), 2e-3f) << m;
    }
}

TEST(Track, TangentAlongTheCurveAndUpAwayFromTheGround) {
    const Track track("curve", arc({0, 0, 0}, 100.0f, 0.0f, 90.0f, 10.0f));
    const float d = 25.0f * kPi;  // half way: the point at 45 degrees
    const glm::vec3 p = track.position(d);
    const glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z));
    EXPECT_NEAR(glm::dot(track.tangent(d), radial), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(track.tangent(d)), 1.0f, 1e-5f);
    expectNear(track.up(d), {0, 1, 0}, 1e-4f);
}

TEST(Track, GradientOnAHillClimbAndDescent) {
    // Up 1 in 50 for 200 m, then down 1 in 25.
    const std::vector<glm::vec3> points{
        {0, 0, 0}, {0, 2, 100}, {0, 4, 200}, {0, 0, 300}, {0, -4, 400}};
    const Track track("hill", points);
    EXPECT_NEAR(track.gradient(50.0f), 0.02f, 1e-3f);
    EXPECT_NEAR(track.gradient(track.length() - 10.0f), -0.04f, 1e-3f);
    const glm::vec3 up = track.up(50.0f);
    EXPECT_NEAR(glm::dot(up, track.tangent(50.0f)), 0.0f, 1e-5f);
    EXPECT_LT(up.z, 0.0f);  // leans back on a climb
    EXPECT_GT(up.y, 0.99f);
}

TEST(Track, ClosestDistanceOfAPointBesideTheTrack) {
    const Track track("curve", arc({0, 0, 0}, 100.0f, 0.0f, 90.0f, 10.0f));
    const float d = 60.0f;
    const glm::vec3 beside = track.position(d) + 5.0f * glm::normalize(track.position(d));
    EXPECT_NEAR(track.closestDistance(beside), d, 0.05f);
    EXPECT_NEAR(track.closestDistance({500, 0, -500}), 0.0f, 1e-3f);
}

TEST(Track, DistancesOutsideTheTrackAreClamped) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 100}};
    const Track track("main", points);
    expectNear(track.position(-30.0f), {0, 0, 0}, 1e-4f);
    expectNear(track.position(130.0f), {0, 0, 100}, 1e-3f);
    expectNear(track.position(std::nanf("")), {0, 0, 0}, 1e-4f);
}

TEST(Track, CentrelineRunsFromStartToEnd) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 10}};
    const std::vector<glm::vec3> line = Track("main", points).centreline(3.0f);
    ASSERT_EQ(line.size(), 5u);  // 0, 3, 6, 9 and the end
    expectNear(line[1], {0, 0, 3}, 1e-4f);
    expectNear(line.back(), {0, 0, 10}, 1e-3f);
}

TEST(Track, OddControlPointsMakeASafeTrack) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        float length;
        glm::vec3 start;
    };
    const Case cases[] = {
        {"no points", {}, 0.0f, {0, 0, 0}},
        {"one point", {{3, 1, 2}}, 0.0f, {3, 1, 2}},
        {"the same point twice", {{3, 1, 2}, {3, 1, 2}}, 0.0f, {3, 1, 2}},
        {"a repeated point inside",
         {{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}},
         20.0f,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Track track("t", c.points);
        EXPECT_NEAR(track.length(), c.length, 1e-3f) << c.name;
        expectNear(track.position(5.0f), c.length > 0 ? glm::vec3(0, 0, 5) : c.start, 1e-3f);
        EXPECT_NEAR(glm::length(track.tangent(5.0f)), 1.0f, 1e-5f) << c.name;
        EXPECT_FALSE(std::isnan(track.gradient(5.0f))) << c.name;
        EXPECT_FALSE(track.centreline(1.0f).empty()) << c.name;
    }
}

// A trunk running north for 100 m that splits into a left branch curving west and a right
// branch curving east.
class Junctions : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<glm::vec3> trunkPoints{{0, 0, 0}, {0, 0, 100}};
        trunk = net.addTrack("trunk", trunkPoints);
        left = net.addTrack("left", arc({-200, 0, 100}, 200.0f, 0.0f, 40.0f, 10.0f));
        right = net.addTrack("right", arc({200, 0, 100}, 200.0f, 180.0f, 140.0f, 10.0f));
        junction = net.addJunction(trunk, 100.0f, left, right).value();
    }
    RailNetwork net;
    rail::TrackIndex trunk = 0, left = 0, right = 0;
    std::size_t junction = 0;
};

TEST_F(Junctions, CrossingTakesTheBranchSetAtThatMoment) {
    EXPECT_EQ(net.advance({trunk, 90.0f}, 25.0f).track, left);
    net.setJunction(junction, Branch::Right);
    const TrackPosition onRight = net.advance({trunk, 90.0f}, 25.0f);
    EXPECT_EQ(onRight.track, right);
    EXPECT_NEAR(onRight.distance, 15.0f, 1e-4f);
    EXPECT_GT(net.position(onRight).x, 0.5f);  // east of the trunk
    // Switching back only matters to the next train that crosses.
    net.setJunction(junction, Branch::Left);
    EXPECT_EQ(net.advance(onRight, 10.0f).track, right);
    EXPECT_EQ(net.junctions()[junction].set, Branch::Left);
}

TEST_F(Junctions, BackwardsABranchLeadsOntoItsTrunk) {
    float moved = 0.0f;
    const TrackPosition back = net.advance({right, 15.0f}, -40.0f, &moved);
    EXPECT_EQ(back.track, trunk);
    EXPECT_NEAR(back.distance, 75.0f, 1e-4f);
    EXPECT_NEAR(moved, -40.0f, 1e-4f);
}

TEST_F(Junctions, TravelStopsAtATrackEndThatLeadsNowhere) {
    float moved = 0.0f;
    const TrackPosition end = net.advance({trunk, 90.0f}, 1000.0f, &moved);
    EXPECT_EQ(end.track, left);
    EXPECT_NEAR(end.distance, net.track(left).length(), 1e-4f);
    EXPECT_NEAR(moved, 10.0f + net.track(left).length(), 1e-3f);
    const TrackPosition start = net.advance({trunk, 30.0f}, -50.0f, &moved);
    EXPECT_EQ(start.track, trunk);
    EXPECT_EQ(start.distance, 0.0f);
    EXPECT_NEAR(moved, -30.0f, 1e-4f);
}

TEST_F(Junctions, TracksAreFoundByTheirIds) {
    EXPECT_EQ(net.find("right"), right);
    EXPECT_EQ(net.find("nowhere"), std::nullopt);
    EXPECT_EQ(net.junctionOn(trunk), &net.junctions()[junction]);
    EXPECT_EQ(net.junctionOn(left), nullptr);
}

TEST_F(Junctions, ContradictoryJunctionsAreRefused) {
    const std::vector<glm::vec3> points{{0, 0, 200}, {0, 0, 300}};
    const rail::TrackIndex spare = net.addTrack("spare", points);
    const rail::TrackIndex other = net.addTrack("other", points);
    struct Case {
        const char* name;
        rail::TrackIndex trunk;
        float at;
        rail::TrackIndex left, right;
    };
    const Case cases[] = {
        {"unknown trunk", 99, 10.0f, spare, other},
        {"unknown branch", left, 10.0f, spare, 99},
        {"before the trunk starts", left, -1.0f, spare, other},
        {"beyond the trunk's end", left, 1e4f, spare, other},
        {"a trunk with a junction already", trunk, 50.0f, spare, other},
        {"both branches the same", left, 10.0f, spare, spare},
        {"a branch that is its trunk", left, 10.0f, left, spare},
        {"a branch that starts elsewhere already", left, 10.0f, right, spare},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net.addJunction(c.trunk, c.at, c.left, c.right), std::nullopt) << c.name;
    EXPECT_EQ(net.junctions().size(), 1u);
    EXPECT_TRUE(net.addJunction(left, net.track(left).length(), spare, other).has_value());
}

}  // namespace
