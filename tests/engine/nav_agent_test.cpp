// Navigation agents walking across the ground to a destination.
#include "engine/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime.h"

namespace {

using engine::NavAgent;
using engine::NavAgentDef;

// Drives navigation agents through simulated time and checks where they stand, how fast they move
// and which way they face. A test sets a destination, advances the runtime's clock and then reads
// the agent together with its object's transform. Movement and turning happen while the runtime
// advances, whereas a new destination changes the arrival state at once.
constexpr float kYawTolerance = 1e-3f;

// Zero faces +z and +90 faces +x, because x is passed to atan2 first; facing -x therefore reads as
// -90.
float yawDegrees(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(NavAgent, WalksToTheDestinationKeepingItsHeightAndStops) {
    engine::Runtime rt;
    auto& walker = rt.createObject("passenger");
    // One unit above the destination's height, to show that the agent travels and measures
    // distance on the horizontal plane.
    walker.transform().setLocalPosition({0, 1, 0});
    auto& agent = walker.add<NavAgent>(NavAgentDef{.speed = 2.0f, .acceleration = 4.0f});
    EXPECT_TRUE(agent.setDestination({10, 0, 0}));

    // At 4 units per second squared the speed of 2 is reached after 0.5 s, so at 2 s the walker
    // has covered roughly 3.5 of the 10 units.
    rt.advance(2.0);
    EXPECT_FALSE(agent.hasArrived());
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 10.0f - walker.transform().position().x, 1e-4f);

    rt.advance(5.0);
    EXPECT_TRUE(agent.hasArrived());
    EXPECT_NEAR(walker.transform().position().x, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(walker.transform().position().y, 1.0f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    const glm::vec3 rest = walker.transform().position();
    // More time after arrival must not make the agent drift, hence the exact comparison.
    rt.advance(1.0);
    EXPECT_EQ(walker.transform().position(), rest);
}

TEST(NavAgent, StopsStoppingDistanceShortAndStartsAgainForANewDestination) {
    engine::Runtime rt;
    auto& walker = rt.createObject("passenger");
    auto& agent = walker.add<NavAgent>(NavAgentDef{.stoppingDistance = 1.5f});
    agent.setDestination({0, 0, 6});
    rt.advance(4.0);
    EXPECT_TRUE(agent.hasArrived());
    EXPECT_NEAR(agent.remainingDistance(), 1.5f, 1e-3f);

    // Arrival is judged against the new destination immediately, without a step in between.
    agent.setDestination({0, 0, -6});
    EXPECT_FALSE(agent.hasArrived());
    rt.advance(6.0);
    EXPECT_TRUE(agent.hasArrived());
    // Coming from positive z, the agent stops 1.5 short of -6.
    EXPECT_NEAR(walker.transform().position().z, -4.5f, 1e-3f);
}

TEST(NavAgent, TurnsTowardsItsWayNoFasterThanItsAngularSpeed) {
    engine::Runtime rt;
    auto& walker = rt.createObject("passenger");
    // The low speed keeps the agent near its start, so the direction to the far target hardly
    // changes while it turns.
    auto& agent = walker.add<NavAgent>(NavAgentDef{.speed = 0.5f, .angularSpeed = 90.0f});
    agent.setDestination({-100, 0, 0});  // to the left: a quarter turn

    rt.advance(0.5);
    // Half a second at 90 degrees per second is half of the quarter turn. The full second that
    // follows is more than the rest needs, so the turn must end at -90 without overshooting.
    EXPECT_NEAR(yawDegrees(walker.transform()), -45.0f, 1.0f);
    rt.advance(1.0);
    EXPECT_NEAR(yawDegrees(walker.transform()), -90.0f, kYawTolerance);
    EXPECT_NEAR(walker.transform().up().y, 1.0f, kYawTolerance);
}

TEST(NavAgent, StandsStillWhileGameTimeIsFrozen) {
    engine::Runtime rt;
    auto& walker = rt.createObject("passenger");
    auto& agent = walker.add<NavAgent>();
    agent.setDestination({5, 0, 0});
    // Set after the destination, so the agent has somewhere to go and is held back by the clock
    // alone.
    rt.clock().setScale(0.0f);
    rt.advance(1.0);
    EXPECT_EQ(walker.transform().position(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.hasArrived());
}

TEST(NavAgent, NonFiniteDestinationIsLoggedAndIgnored) {
    engine::Runtime rt;
    auto& walker = rt.createObject("passenger");
    auto& agent = walker.add<NavAgent>();
    agent.setDestination({3, 0, 0});
    // Rejected as a whole: the call returns false and the earlier destination stays in force.
    EXPECT_FALSE(agent.setDestination({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    EXPECT_TRUE(rt.log().mentions("destination is not a finite point"));
    EXPECT_EQ(agent.destination(), glm::vec3(3, 0, 0));
}

}  // namespace
