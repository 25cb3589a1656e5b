// Particle systems stepped through runtime frames: bursts that fly and die, steady emission,
// looping cycles, stop, gravity, and game time standing still.
#include "engine/particles.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {

// Steps particle systems in fixed frames of a tenth of a second and checks how many particles
// live, where they are and whether the system still emits or plays. The fixture owns a runtime and
// one object, and each test adds a system with its own settings and starts it with play().
// Emitting and playing are separate states: emission ends with the duration or stop(), while
// playing lasts until the remaining particles have died.
constexpr float kFrame = 0.1f;

class ParticlesTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Declared after the runtime because members are initialised in declaration order and this one
    // calls into it.
    engine::SceneObject& effect = rt.createObject("DestroyVFX1");

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
};

TEST_F(ParticlesTest, BurstFliesOutAndDies) {
    effect.transform().setLocalPosition({5, 1, 0});
    auto& fx = effect.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 30, .duration = 0.5f, .lifetime = 0.5f, .speed = 4.0f});
    EXPECT_FALSE(fx.isPlaying());
    fx.play();
    // The burst appears inside play(), before a frame has run.
    ASSERT_EQ(fx.particles().size(), 30u);
    frames(2);
    ASSERT_EQ(fx.particles().size(), 30u);
    for (const engine::Particle& p : fx.particles()) {
        // Two frames are 0.2 s, and at speed 4 that is 0.8 from the object's position, whatever
        // direction a particle took.
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(5, 1, 0)), 0.8f, 1e-4f);
        EXPECT_NEAR(p.colour.a, 0.6f, 1e-4f);  // faded over 0.2 of 0.5 s
    }
    EXPECT_TRUE(fx.isPlaying());
    // Brings the total to 0.6 s, past both the duration and the lifetime of 0.5 s.
    frames(4);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticlesTest, EmissionRateEmitsForTheDuration) {
    auto& fx = effect.add<engine::ParticleSystem>(engine::ParticleSystemDef{
        .burst = 0, .emissionRate = 20.0f, .duration = 1.0f, .lifetime = 5.0f});
    fx.play();
    // Half a second at 20 per second gives 10. The next ten frames run past the 1 s duration, so
    // the count stops at 20, and the 5 s lifetime keeps them all alive.
    frames(5);
    EXPECT_EQ(fx.particles().size(), 10u);
    frames(10);
    EXPECT_EQ(fx.particles().size(), 20u);
    EXPECT_FALSE(fx.isEmitting());
}

TEST_F(ParticlesTest, LoopingRunsUntilStoppedThenLetsParticlesFinish) {
    auto& fx = effect.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 5, .duration = 0.5f, .looping = true, .lifetime = 0.3f});
    fx.play();
    // At 2.2 s the burst from 1.5 s has outlived its 0.3 s, while the one from 2 s is 0.2 s old.
    frames(22);
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_EQ(fx.particles().size(), 5u);  // the burst of the cycle that began at 2 s
    fx.stop();
    EXPECT_TRUE(fx.isPlaying());
    // Reaches 2.5 s, when another cycle would have begun had stop() not ended the looping.
    frames(3);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticlesTest, GravityPullsParticlesDown) {
    auto& fx = effect.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 8, .lifetime = 2.0f, .speed = 0.0f, .gravity = 1.0f});
    fx.play();
    frames(10);
    for (const engine::Particle& p : fx.particles()) {
        // Particles start at rest, so after 1 s their velocity comes from gravity alone; the
        // setting of 1 multiplies 9.81.
        EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
        EXPECT_LT(p.position.y, -4.0f);
    }
}

TEST_F(ParticlesTest, StandsStillAtTimeScaleZero) {
    auto& fx = effect.add<engine::ParticleSystem>(engine::ParticleSystemDef{.burst = 3});
    fx.play();
    rt.clock().setScale(0.0f);
    frames(30);
    ASSERT_EQ(fx.particles().size(), 3u);
    // Exactly zero: with time frozen, 30 frames must not add even a small amount.
    EXPECT_EQ(fx.particles()[0].age, 0.0f);
}

TEST_F(ParticlesTest, ConeAndCapLimitTheEffect) {
    effect.transform().setLocalEuler({0, 0, -90});  // up turned to +x
    auto& fx = effect.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 500, .spread = 10.0f, .maxParticles = 200});
    fx.play();
    // The cap cuts the burst of 500 down to 200. The spread is an angle from the object's up axis,
    // so the x part of each unit direction is at least cos(10 degrees), about 0.985.
    ASSERT_EQ(fx.particles().size(), 200u);
    for (const engine::Particle& p : fx.particles())
        EXPECT_GE(glm::normalize(p.velocity).x, std::cos(glm::radians(10.0f)) - 1e-4f);
}

TEST_F(ParticlesTest, PlayOnCreateStartsWithTheObject) {
    engine::SceneObject& pickup = rt.createObject("Partical");
    pickup.setActive(false);
    auto& fx = pickup.add<engine::ParticleSystem>(
        engine::ParticleSystemDef{.burst = 4, .playOnCreate = true});
    EXPECT_FALSE(fx.isPlaying());
    // Creation was held back by the inactive object; activating it creates the system, which
    // starts playing and bursts without waiting for a frame.
    pickup.setActive(true);
    EXPECT_EQ(fx.particles().size(), 4u);
}

}  // namespace
