// The object model and the clock: weak references after a destroy, lookups that skip the dead,
// delayed destroys, and game time against the time scale (physics steps, the frame cap).
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime.h"

namespace {

// Counts the frame and physics callbacks a behaviour receives, and serves as the component that
// references and lookups must find or lose. The tests change a runtime and read the result at
// once: a destroy hides its target from references and lookups immediately, though the memory is
// reclaimed later. The clock tests set game time against unscaled time as the scale changes.
class Counter : public engine::Behaviour {
  public:
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++steps; }
    int frames = 0;
    int steps = 0;
};

TEST(Ref, ReadsNullOnceItsObjectIsDestroyed) {
    engine::Runtime rt;
    engine::SceneObject& o = rt.createObject("train");
    Counter& c = o.add<Counter>();
    engine::Ref<engine::SceneObject> object(o);
    engine::Ref<Counter> component(c);
    ASSERT_TRUE(object);
    ASSERT_EQ(component.get(), &c);
    rt.destroy(o);
    EXPECT_FALSE(object);  // at once, before the memory is reclaimed
    EXPECT_FALSE(component);
    rt.frame(0.01f);
    EXPECT_EQ(object.get(), nullptr);
}

TEST(Ref, DestroyedComponentReadsNullWhileItsObjectLives) {
    engine::Runtime rt;
    engine::SceneObject& o = rt.createObject("train");
    engine::Ref<Counter> component(o.add<Counter>());
    rt.destroy(*component);
    EXPECT_FALSE(component);
    EXPECT_EQ(o.get<Counter>(), nullptr);
    rt.frame(0.01f);
    EXPECT_TRUE(o.alive());
}

TEST(Ref, StaticReferenceOutlivingItsRuntimeReadsNull) {
    // Static, so it outlives the runtime below; tearing that down must clear the reference, or it
    // would point at freed memory.
    static engine::Ref<Counter> instance;
    {
        engine::Runtime rt;
        instance = &rt.createObject("keeper").add<Counter>();
        EXPECT_TRUE(instance);
    }
    EXPECT_FALSE(instance);
}

TEST(Lookups, SkipDestroyedAndInactiveObjects) {
    engine::Runtime rt;
    engine::SceneObject& a = rt.createObject("a");
    engine::SceneObject& b = rt.createObject("b");
    engine::SceneObject& c = rt.createObject("c");
    for (auto* o : {&a, &b, &c}) {
        o->tag = "Hurdel";
        o->add<Counter>();
    }
    // One object destroyed and one inactive leave b as the only match, though all three carry the
    // tag and the component.
    rt.destroy(a);
    c.setActive(false);
    EXPECT_EQ(rt.findWithTag("Hurdel"), &b);
    EXPECT_EQ(rt.findAllWithTag("Hurdel").size(), 1u);
    EXPECT_EQ(rt.findObjectOf<Counter>(), b.get<Counter>());
    EXPECT_EQ(rt.findAllObjectsOf<Counter>().size(), 1u);
    EXPECT_EQ(rt.findWithTag("Player"), nullptr);
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    engine::Runtime rt;
    engine::Ref<engine::SceneObject> o(rt.createObject("smoke"));
    rt.destroy(*o, 1.0f);
    rt.advance(0.5);
    EXPECT_TRUE(o);
    // Two seconds at scale 0 add nothing to the delay: the destroy falls due at 0.5 + 0 + 0.5 = 1
    // s of game time.
    rt.clock().setScale(0.0f);
    rt.advance(2.0);
    EXPECT_TRUE(o);
    rt.clock().setScale(1.0f);
    rt.advance(0.5);
    EXPECT_FALSE(o);
}

TEST(Clock, TimeScaleZeroStopsGameTimeAndPhysicsButNotUnscaledTime) {
    engine::Runtime rt;
    Counter& c = rt.createObject("o").add<Counter>();
    // One second in frames of 0.02 s gives 50 frames and 50 physics steps; the second call adds 50
    // frames but no steps.
    rt.advance(1.0, 0.02);
    EXPECT_EQ(c.steps, 50);
    rt.clock().setScale(0.0f);
    const double gameTime = rt.clock().time();
    rt.advance(1.0, 0.02);
    EXPECT_EQ(c.steps, 50);
    EXPECT_EQ(c.frames, 100);  // frames still run
    EXPECT_DOUBLE_EQ(rt.clock().time(), gameTime);
    EXPECT_NEAR(rt.clock().unscaledTime(), 2.0, 1e-4);
    EXPECT_EQ(rt.clock().delta(), 0.0f);
}

TEST(Clock, LongFrameCountsAsAQuarterSecond) {
    engine::Runtime rt;
    rt.clock().setScale(2.0f);
    // The cut to 0.25 s comes before scaling, so scale 2 gives 0.5 s of game time. A negative
    // scale is held at 0, so time cannot run backwards.
    rt.frame(3.0f);
    EXPECT_FLOAT_EQ(rt.clock().unscaledDelta(), 0.25f);
    EXPECT_FLOAT_EQ(rt.clock().delta(), 0.5f);
    rt.clock().setScale(-1.0f);
    EXPECT_EQ(rt.clock().scale(), 0.0f);
}

TEST(Clock, PhysicsCallbacksSeeTheFixedStep) {
    struct StepReader : engine::Behaviour {
        void onPhysicsStep() override { seen = runtime().clock().delta(); }
        float seen = 0.0f;
    };
    engine::Runtime rt;
    StepReader& r = rt.createObject("o").add<StepReader>();
    // Long enough to hold a physics step; otherwise the callback would not run and seen would stay
    // 0.
    rt.frame(0.05f);
    EXPECT_FLOAT_EQ(r.seen, engine::Clock::kPhysicsStep);
    EXPECT_FLOAT_EQ(rt.clock().delta(), 0.05f);
}

}  // namespace
