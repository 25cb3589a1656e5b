// Tweens driven through whole frames of a runtime, as the game drives them: values read back
// from the transform after stepping time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/tweens.h"

namespace {

using engine::Ease;
using engine::Loop;

// Seconds per frame; the durations below are mostly multiples of it, so expected values fall on
// whole frames.
constexpr float kFrame = 0.1f;

// Gives each test its own runtime with one object, `item`, at the default pose. `rt` is declared
// first because the three references are taken from it.
class TweenTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::SceneObject& item = rt.createObject("item");
    engine::Transform& t = item.transform();
    engine::Tweens& tweens = rt.tweens();

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
};

// Compares axis by axis, so a failure tells which component is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MovesToAWorldPointLinearly) {
    bool done = false;
    // Five frames long: two of them cover 2/5 of the way, x = 4, and the fifth one arrives and
    // completes.
    tweens.move(t, {10, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { done = true; });
    frames(2);
    expectNear(t.position(), {4, 0, 0});
    EXPECT_FALSE(done);
    frames(3);
    expectNear(t.position(), {10, 0, 0});
    EXPECT_TRUE(done);
    // A completed tween is no longer counted.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, MoveSetsTheWorldPositionUnderAMovedParent) {
    engine::SceneObject& parent = rt.createObject("parent");
    parent.transform().setLocalPosition({5, 0, 0});
    item.setParent(&parent, false);
    tweens.move(t, {0, 2, 0}, 0.2f).ease(Ease::Linear);
    frames(2);
    // The target is a world point, so under a parent at x = 5 the local x has to become -5.
    expectNear(t.position(), {0, 2, 0});
    expectNear(t.localPosition(), {-5, 2, 0});
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.moveLocalX(t, 1.0f, 1.0f);
    frames(5);
    EXPECT_NEAR(t.localPosition().x, engine::eased(Ease::OutQuad, 0.5f), 1e-4f);
    // OutQuad at the half is 1 - 0.5 * 0.5 = 0.75; the literal also pins the curve itself, which
    // the line before takes from `eased`.
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // Goes through the enumerators by number up to InOutBounce; a curve placed after that one
    // would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(engine::eased(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(engine::eased(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f);
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Points with simple results: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, OutSine at 1/3 is
    // the sine of 30 degrees, and InExpo at 0.5 is 2 to the power of -5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32},  {Ease::InOutCubic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::eased(c.ease, c.t), c.expected, 1e-4f);
    }
    EXPECT_LT(engine::eased(Ease::InBack, 0.2f), 0.0f);   // pulls back before leaving
    EXPECT_GT(engine::eased(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
}

TEST_F(TweenTest, YoyoReturnsToStart) {
    t.setLocalScale(glm::vec3(1.0f));
    bool done = false;
    // A yoyo counts each direction as one loop, so two loops of 0.5 s are one trip out and back,
    // and the callback waits for the full second.
    tweens.scale(t, 2.0f, 0.5f).ease(Ease::Linear).loops(2, Loop::Yoyo).onComplete([&] {
        done = true;
    });
    frames(5);
    expectNear(t.localScale(), glm::vec3(2.0f));
    frames(2);
    // Two frames into the way back: 2 - 0.2 / 0.5 = 1.6.
    expectNear(t.localScale(), glm::vec3(1.6f));
    frames(3);
    expectNear(t.localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EndlessYoyoPulseKeepsSwinging) {
    // The level list's pulse: to 1.17 over 0.8 s, forever, default ease.
    tweens.scale(t, 1.17f, 0.8f).loops(-1, Loop::Yoyo);
    frames(8);
    expectNear(t.localScale(), glm::vec3(1.17f));
    frames(8);
    expectNear(t.localScale(), glm::vec3(1.0f));
    // A swing out and back takes 16 frames, so after 50 of them the extra 4 leave the tween
    // halfway up, at 1 + 0.17 * 0.75 = 1.1275.
    frames(4 + 16 * 50);
    const float halfWay = 1.0f + 0.17f * engine::eased(Ease::OutQuad, 0.5f);
    // The tolerance is wider here because rounding can add up over more than 800 steps.
    expectNear(t.localScale(), glm::vec3(halfWay), 1e-3f);
    EXPECT_TRUE(tweens.isTweening(item));
}

TEST_F(TweenTest, RestartLoopJumpsBackToTheStart) {
    tweens.moveLocalY(t, 1.0f, 0.4f).ease(Ease::Linear).loops(3);
    frames(5);
    // 0.5 s is 0.1 s into the second loop, a quarter of its 0.4 s.
    EXPECT_NEAR(t.localPosition().y, 0.25f, 1e-4f);
    frames(7);
    // The last loop ends at the target and does not jump back to 0.
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
    EXPECT_FALSE(tweens.isTweening(item));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeStandsStill) {
    rt.clock().setScale(0.0f);
    t.setLocalScale(glm::vec3(0.0f));
    bool done = false;
    auto scaled = tweens.moveLocalX(t, 1.0f, 0.15f).ease(Ease::Linear);
    // At 0.15 s the tween ends between two frames; the second step reaches 0.2 s and must stop at
    // 1, not run past it.
    tweens.scale(t, 1.0f, 0.15f).ease(Ease::Linear).unscaled().onComplete([&] { done = true; });
    frames(2);
    expectNear(t.localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    // The scaled tween is neither moved nor ended by the stopped clock.
    EXPECT_TRUE(scaled.running());
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    bool done = false;
    tweens.moveLocalX(t, 1.0f, 1.0f).ease(Ease::Linear).onComplete([&] { done = true; });
    tweens.scale(t, 3.0f, 1.0f);
    frames(5);
    // Killing by object reaches both tweens of its transform, the move and the scale, and leaves
    // the values where they are.
    tweens.kill(item);
    frames(10);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int done = 0;
    tweens.moveLocalX(t, 1.0f, 1.0f).onComplete([&] { ++done; });
    frames(2);
    // Writes the end value and runs the callback inside the call, so both are visible without
    // another frame. The later frames must not complete it again.
    tweens.kill(t, true);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(done, 1);
    frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillReachesOnlyThatTarget) {
    engine::SceneObject& other = rt.createObject("other");
    tweens.moveLocalX(t, 1.0f, 1.0f);
    tweens.moveLocalX(other.transform(), 1.0f, 1.0f).ease(Ease::Linear);
    // Killed before its first step, so the item stays at 0 while the other object goes on to 0.5.
    tweens.kill(item);
    frames(5);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_NEAR(other.transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, TwoOppositeScalesBothRunAndTheLaterOneShows) {
    // The menu's reset: shrink from 1 to 0 over 0.2 s and, made right after, grow from 0 to 1
    // over 0.4 s. Both run; the later is what is shown; both complete.
    std::vector<std::string> completed;
    tweens.scale(t, 0.0f, 0.2f).from(1.0f).ease(Ease::Linear).onComplete([&] {
        completed.push_back("shrink");
    });
    tweens.scale(t, 1.0f, 0.4f).from(0.0f).ease(Ease::Linear).onComplete([&] {
        completed.push_back("grow");
    });
    // Each `from` writes its start value at once; the second one, made later, replaces the 1 with
    // 0.
    expectNear(t.localScale(), glm::vec3(0.0f));
    frames(1);
    // The shrink would show 0.5 after this frame and the grow 0.1 / 0.4 = 0.25. Seeing 0.25 means
    // the later tween writes last in each step.
    expectNear(t.localScale(), glm::vec3(0.25f));
    frames(1);
    expectNear(t.localScale(), glm::vec3(0.5f));
    EXPECT_EQ(completed, std::vector<std::string>{"shrink"});
    frames(2);
    expectNear(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completed, (std::vector<std::string>{"shrink", "grow"}));
}

TEST_F(TweenTest, FromValueIsSetAtOnce) {
    tweens.scale(t, glm::vec3(1.0f), 0.2f).from(glm::vec3(20, 20, 0)).ease(Ease::Linear);
    expectNear(t.localScale(), {20, 20, 0});
    frames(1);
    // Halfway through: from 20 to 1 is 10.5, and from 0 to 1 is 0.5.
    expectNear(t.localScale(), {10.5f, 10.5f, 0.5f});
    float seen = -1.0f;
    tweens.value([&](float v) { seen = v; }, 3.0f, 4.0f, 1.0f);
    // A value tween also calls its setter with the start value on creation, before any frame.
    EXPECT_EQ(seen, 3.0f);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtOnceAndCompletesAtTheNextStep) {
    t.setLocalPosition({2, -300, 1});
    bool done = false;
    // onComplete is attached after the tween exists, so completing inside moveLocalY would miss
    // the callback; waiting for the next step lets it be set.
    tweens.moveLocalY(t, 0.0f, 0.0f).onComplete([&] { done = true; });
    expectNear(t.localPosition(), {2, 0, 1});
    EXPECT_FALSE(done);
    rt.frame(kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, DeadTargetEndsSilently) {
    bool done = false;
    tweens.moveLocalX(t, 1.0f, 0.5f).onComplete([&] { done = true; });
    engine::SceneObject& owner = rt.createObject("owner");
    int calls = 0;
    // A value tween has no transform of its own to follow; the owner passed last decides how long
    // it lives.
    tweens.value([&](float) { ++calls; }, 0.0f, 1.0f, 0.5f, &owner);
    frames(1);
    const int before = calls;
    rt.destroy(item);
    rt.destroy(owner);
    // Both tweens go with their objects during destroy, without waiting for a frame.
    EXPECT_EQ(tweens.count(), 0u);
    frames(10);
    EXPECT_FALSE(done);
    // The setter may capture things that die with the owner, so it must not be called again.
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
    std::vector<float> seen;
    tweens.value([&](float v) { seen.push_back(v); }, 0.0f, 10.0f, 0.3f).ease(Ease::Linear).snap();
    tweens.moveLocal(t, {3.3f, 0, 0}, 0.3f).ease(Ease::Linear).snap();
    frames(1);
    EXPECT_EQ(t.localPosition().x, 1.0f);  // 1.1
    frames(2);
    // The leading 0 is the call on creation; the steps 3.33, 6.67 and 10 are rounded to 3, 7 and
    // 10.
    EXPECT_EQ(seen, (std::vector<float>{0, 3, 7, 10}));
    // The end value is rounded too: 3.3 becomes 3.
    EXPECT_EQ(t.localPosition().x, 3.0f);
}

TEST_F(TweenTest, RotatesTheShortWay) {
    t.setLocalEuler({0, 0, 10});
    // From 10 to 350 is 20 degrees backwards through 0, so halfway the object is not turned at
    // all; the long way round would pass 180.
    tweens.rotate(t, glm::vec3(0, 0, 350), 0.2f).ease(Ease::Linear);
    frames(1);
    expectNear(t.localRotation() * glm::vec3(1, 0, 0), {1, 0, 0});  // through 0, not 180
    frames(1);
    EXPECT_NEAR(engine::eulerAngles(t.localRotation()).z, 350.0f, 1e-2f);
}

TEST_F(TweenTest, RotationFromEulerYoyo) {
    tweens.rotate(t, glm::vec3(0, 0, 20), 1.0f)
        .from(glm::vec3(0.0f))
        .ease(Ease::Linear)
        .loops(-1, Loop::Yoyo);
    frames(15);
    // 1.5 s is halfway through the first way back, from 20 towards 0.
    EXPECT_NEAR(engine::eulerAngles(t.localRotation()).z, 10.0f, 1e-2f);
}

TEST_F(TweenTest, DoorsStepOutThenSlide) {
    // The boarding doors: local x + 0.05 over 0.5 s, and on completion local z + 0.5.
    tweens.moveLocalX(t, t.localPosition().x + 0.05f, 0.5f).ease(Ease::Linear).onComplete([&] {
        tweens.moveLocalZ(t, t.localPosition().z + 0.5f, 0.5f).ease(Ease::Linear);
    });
    frames(5);
    expectNear(t.localPosition(), {0.05f, 0, 0});
    frames(1);  // a tween made by a callback takes its first step in the next frame
    expectNear(t.localPosition(), {0.05f, 0, 0.1f});
    frames(4);
    expectNear(t.localPosition(), {0.05f, 0, 0.5f});
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    engine::SceneObject& other = rt.createObject("other");
    tweens.moveLocalX(other.transform(), 5.0f, 1.0f);
    tweens.moveLocalX(t, 1.0f, 0.1f).onComplete([&] {
        // Runs while the tweens are being stepped: it removes another object's tween, kills its
        // own target's with completion, and adds a new one. The stepping has to cope with its list
        // changing under it.
        tweens.kill(other);
        tweens.kill(item, true);
        tweens.scale(t, 2.0f, 0.1f);
    });
    frames(1);
    EXPECT_FALSE(tweens.isTweening(other));
    // This is the scale made in the callback, which takes its step in the next frame.
    EXPECT_TRUE(tweens.isTweening(item));
    frames(1);
    expectNear(t.localScale(), glm::vec3(2.0f));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, HandleOfAnEndedTweenIsHarmless) {
    auto tween = tweens.moveLocalX(t, 1.0f, 0.1f);
    frames(2);
    EXPECT_FALSE(tween.running());
    // Every call on the handle of an ended tween does nothing but still returns the handle, so
    // chains work. Had `from` taken effect, x would be 7.
    tween.ease(Ease::Linear).loops(3).from(7.0f).kill(true);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTest, BadDurationIsLoggedAndEndsAtOnce) {
    // A negative duration is handled like zero, with the end value written on creation, and is
    // also reported.
    tweens.moveLocalX(t, 4.0f, -1.0f);
    EXPECT_EQ(t.localPosition().x, 4.0f);
    EXPECT_TRUE(rt.log().mentions("duration of -1"));
}

}  // namespace
