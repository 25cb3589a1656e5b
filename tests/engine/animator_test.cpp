// Animators as the level and the station use them: a barrier arm lowered and raised by
// triggers, a reward needle swinging until its animator is disabled, passengers walking on a
// bool, all driven through runtime frames.
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {

using Channel = engine::AnimationTrack::Channel;
using When = engine::AnimatorTransition::When;

// Builds small animator definitions in code, attaches them to a two-object hierarchy and compares
// poses with values interpolated by hand. Parameters set between frames are acted on when the next
// frame runs, so each test sets a trigger or bool, steps whole frames and only then reads the
// state and transform. The fixed 0.1 s frame is what makes the expected angles exact fractions of
// the clips.
constexpr float kFrame = 0.1f;

// Euler angles in -180..180, so a turn just below zero reads as negative.
glm::vec3 angles(const engine::SceneObject& o) {
    glm::vec3 a = engine::eulerAngles(o.transform().localRotation());
    // A stored turn of 306 degrees comes back as -54, which lets the tests compare against the
    // signed keys of the clips.
    for (int i = 0; i < 3; ++i)
        if (a[i] > 180.0f) a[i] -= 360.0f;
    return a;
}
float roll(const engine::SceneObject& o) {
    return angles(o).z;
}

// A barrier: "Arm" is up (0 degrees) until "MoveDown" lowers it to -90 over 0.5 s.
engine::AnimatorDef barrier() {
    const engine::AnimationClip up{
        {{"Arm", Channel::Rotation, {{0.0f, {0, 0, -90}}, {0.5f, {0, 0, 0}}}}}};
    const engine::AnimationClip down{
        {{"Arm", Channel::Rotation, {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, -90}}}}}};
    // An empty source name lets a transition leave whichever state is current: MoveDown is taken
    // from Idle and MoveUp from Down. The first state listed is the one the animator starts in,
    // and Idle has an empty clip, so it moves nothing.
    return {.states = {{"Idle", {}}, {"Down", down}, {"Up", up}},
            .transitions = {{"", "Down", "MoveDown"}, {"", "Up", "MoveUp"}}};
}

// The references are initialised in declaration order, so the runtime must stay above root, and
// root above arm. Track paths are relative to the object holding the animator, which is why "Arm"
// works from root.
class AnimatorTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::SceneObject& root = rt.createObject("Barrier");
    engine::SceneObject& arm = root.createChild("Arm");

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
};

TEST_F(AnimatorTest, TriggerLowersAndRaisesTheBarrierArm) {
    auto& animator = root.add<engine::Animator>(barrier());
    frames(3);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.setTrigger("MoveDown");
    frames(3);
    EXPECT_EQ(animator.currentState(), "Down");
    // The frame that takes the trigger also advances the new clip, so three frames are 0.3 s of
    // 0.5 s: 0.6 of -90 is -54.
    EXPECT_NEAR(roll(arm), -54.0f, 1e-2f);
    frames(10);
    EXPECT_NEAR(roll(arm), -90.0f, 1e-2f);  // held at the last key
    animator.setTrigger("MoveUp");
    frames(5);
    EXPECT_EQ(animator.currentState(), "Up");
    EXPECT_NEAR(roll(arm), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesIt) {
    engine::AnimatorDef def = barrier();
    // With named source states, MoveUp can only be taken from Down, so setting it in Idle leaves
    // it pending.
    def.transitions = {{"Idle", "Down", "MoveDown"}, {"Down", "Up", "MoveUp"}};
    auto& animator = root.add<engine::Animator>(def);
    animator.setTrigger("MoveUp");  // nothing leads from Idle on it
    frames(2);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.setTrigger("MoveDown");
    frames(1);
    // One frame takes one transition: although MoveUp is already set, the animator stops in Down
    // until the next frame.
    EXPECT_EQ(animator.currentState(), "Down");
    frames(1);
    EXPECT_EQ(animator.currentState(), "Up");  // the early trigger was still set
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesTheNeedle) {
    // The reward needle swings between -60 and 60 degrees every second, forever.
    engine::AnimationClip swing{
        {{"", Channel::Rotation, {{0.0f, {0, 0, -60}}, {0.5f, {0, 0, 60}}, {1.0f, {0, 0, -60}}}}},
        true};
    // The empty track path turns the animator's own object, here the arm.
    auto& animator = arm.add<engine::Animator>(engine::AnimatorDef{.states = {{"Swing", swing}}});
    frames(13);
    // 1.3 s wraps to 0.3 s in the one-second loop, which is 0.6 of the way from -60 to 60: -60 +
    // 72 = 12.
    EXPECT_NEAR(roll(arm), 12.0f, 1e-2f);
    animator.setEnabled(false);
    frames(7);
    EXPECT_NEAR(roll(arm), 12.0f, 1e-2f);
    animator.setEnabled(true);
    frames(1);
    // The seven disabled frames add no time, so one more frame reaches 0.4 s: -60 + 0.8 * 120 =
    // 36.
    EXPECT_NEAR(roll(arm), 36.0f, 1e-2f);
}

TEST_F(AnimatorTest, BoolDrivesWalkingAndStopping) {
    engine::SceneObject& leg = arm.createChild("Leg");
    // A slash in a path steps down through children, and one clip can drive several objects, here
    // the leg's rotation and the root's scale.
    engine::AnimationClip walk{{{"Arm/Leg",
                                 Channel::Rotation,
                                 {{0.0f, {30, 0, 0}}, {0.4f, {-30, 0, 0}}, {0.8f, {30, 0, 0}}}},
                                {"", Channel::Scale, {{0.0f, {1, 1, 1}}}}},
                               true};
    engine::AnimationClip stand{{{"Arm/Leg", Channel::Rotation, {{0.0f, {0, 0, 0}}}}}};
    auto& animator = root.add<engine::Animator>(
        engine::AnimatorDef{.states = {{"Stand", stand}, {"Walk", walk}},
                            .transitions = {{"Stand", "Walk", "Walk", When::IsTrue},
                                            {"Walk", "Stand", "Walk", When::IsFalse}}});
    EXPECT_FALSE(animator.getBool("Walk"));
    animator.setBool("Walk", true);
    EXPECT_TRUE(animator.getBool("Walk"));
    frames(2);
    EXPECT_EQ(animator.currentState(), "Walk");
    // After 0.2 s the leg is halfway between the 30 and -30 keys.
    EXPECT_NEAR(angles(leg).x, 0.0f, 1e-2f);
    animator.setBool("Walk", false);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Stand");
}

TEST_F(AnimatorTest, SlidingPanelMovesOnItsBool) {
    engine::AnimationClip open{
        {{"", Channel::Position, {{0.0f, {0, -500, 0}}, {1.0f, {0, 0, 0}}}}}};
    // The parameter is really named "true"; it is an ordinary string key and has nothing to do
    // with the value given to it.
    auto& panel = arm.add<engine::Animator>(
        engine::AnimatorDef{.states = {{"Hidden", {}}, {"Open", open}},
                            .transitions = {{"Hidden", "Open", "true", When::IsTrue}}});
    panel.setBool("true", true);
    frames(5);
    // Half of the one-second slide from -500 to 0.
    EXPECT_NEAR(arm.transform().localPosition().y, -250.0f, 1e-2f);
}

TEST_F(AnimatorTest, MissingPathOrParameterIsLoggedNotFatal) {
    engine::AnimationClip clip{{{"Nowhere", Channel::Position, {{0.0f, {1, 2, 3}}}}}};
    auto& animator = root.add<engine::Animator>(engine::AnimatorDef{.states = {{"Only", clip}}});
    // The same unknown trigger is set twice because the log must name it once only, or a call made
    // in each frame would flood it.
    animator.setTrigger("MoveDwn");
    animator.setTrigger("MoveDwn");
    frames(2);
    EXPECT_TRUE(rt.log().mentions("\"Nowhere\", which is not there"));
    EXPECT_EQ(rt.log().count("Animator on \"Barrier\" has no parameter \"MoveDwn\""), 1u);
}

}  // namespace
