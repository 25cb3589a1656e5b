// Keyframed animation of an object and its children. An Animator holds a few states, each with
// a small clip: tracks that drive the local position, rotation (Euler degrees) or scale of the
// animator's own object or of a descendant by path, keyed in time and interpolated linearly.
// A clip loops or holds its last key. Transitions move between states on a trigger or on a
// bool parameter's value:
//
//   arm.add<engine::Animator>(engine::AnimatorDef{
//       .states = {{"Up", raised}, {"Down", lowered}},
//       .transitions = {{"Up", "Down", "MoveDown"}, {"Down", "Up", "MoveUp"}}});
//   arm.get<engine::Animator>()->setTrigger("MoveDown");
//
// Order within its per-frame callback, on game time: the first transition (in the order given)
// whose source is the current state (or any state, for an empty source) and whose condition
// holds is taken, at most one per frame, which consumes its trigger and starts the new state
// from time 0; then the state's time advances by the frame and the clip is written. A trigger
// that no transition takes stays set until one does (or resetTrigger). The first state is the
// entry state, written when the animator is created. A disabled animator is not stepped, so
// its objects stay where they are; parameters set meanwhile act when it is enabled again.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {

class SceneObject;

struct Keyframe {
    float time = 0.0f;  // seconds from the start of the clip
    glm::vec3 value{0.0f};
};

struct AnimationTrack {
    enum class Channel : std::uint8_t { Position, Rotation, Scale };
    std::string path = {};  // "" for the animator's own object, else a descendant, "Arm/Tip"
    Channel channel = Channel::Position;
    std::vector<Keyframe> keys = {};  // in time order
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks = {};
    bool loop = false;
    // The time of the last key of any track.
    float length() const;
};

struct AnimatorState {
    std::string name = {};
    AnimationClip clip = {};
};

struct AnimatorTransition {
    enum class When : std::uint8_t { Trigger, IsTrue, IsFalse };
    std::string from = {};  // "" for any state but `to`
    std::string to = {};
    std::string parameter = {};  // a trigger, or a bool for IsTrue / IsFalse
    When when = When::Trigger;
};

struct AnimatorDef {
    std::vector<AnimatorState> states = {};  // the first is the entry state
    std::vector<AnimatorTransition> transitions = {};
};

class Animator : public Behaviour {
  public:
    explicit Animator(AnimatorDef def);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    // False for a bool never set.
    bool getBool(std::string_view name) const;

    const std::string& currentState() const { return states_[current_].name; }
    // Seconds into the current state's clip (wrapped for a looping clip, held at its end).
    float stateTime() const { return time_; }

    void onCreate() override;
    void onFrame() override;

  private:
    int stateIndex(std::string_view name) const;
    void checkParameter(std::string_view name);
    bool takeTransition();
    void write();

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    // Per state, per track: the object it drives, found once on creation.
    std::vector<std::vector<Ref<SceneObject>>> targets_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<std::string> triggers_;
    std::vector<std::string> unknownReported_;
    std::size_t current_ = 0;
    float time_ = 0.0f;
};

}  // namespace engine
