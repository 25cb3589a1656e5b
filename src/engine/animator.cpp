// The animator's step: transition, advance, write (see animator.h for the rules). Clips are
// small (a handful of keys per track), so sampling walks the keys directly.
#include "engine/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Needs at least one key, since front() is read at once; write() skips empty tracks for this
// reason. Times before the first key or after the last hold that key's value.
glm::vec3 sample(const std::vector<Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // The first key at or after t ends the segment. With keys 0 at 0 s and 10 at 2 s, t = 0.5
        // gives a weight of 0.25 and a value of 2.5. Two keys at the same time make a jump: that
        // exact time still gives the earlier key, and any later time blends from the second.
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? glm::mix(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace

// Reading only the last key of each track relies on the time order asserted in the constructor. A
// track shorter than the clip holds its last value until the longest one ends.
float AnimationClip::length() const {
    float length = 0.0f;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    return length;
}

Animator::Animator(AnimatorDef def)
    : states_(std::move(def.states)), transitions_(std::move(def.transitions)) {
    assert(!states_.empty() && "an animator needs at least its entry state");
    for (const AnimatorTransition& t : transitions_) {
        // takeTransition() turns this index into an unsigned one and uses it as the current state,
        // so every target name has to resolve.
        assert(stateIndex(t.to) >= 0 && "a transition to a state the animator does not have");
        assert((t.from.empty() || stateIndex(t.from) >= 0) &&
               "a transition from a state the animator does not have");
    }
    for ([[maybe_unused]] const AnimatorState& s : states_)
        for ([[maybe_unused]] const AnimationTrack& track : s.clip.tracks)
            assert(std::is_sorted(
                       track.keys.begin(), track.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }) &&
                   "keys of a track in time order");
}

// Returns the first match, so of two states sharing a name only the earlier can be reached by a
// transition; -1 means there is none.
int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::onCreate() {
    targets_.resize(states_.size());
    for (std::size_t s = 0; s < states_.size(); ++s) {
        for (const AnimationTrack& track : states_[s].clip.tracks) {
            SceneObject* target = track.path.empty() ? &object() : object().find(track.path);
            if (!target) {
                runtime().log().writef(
                    "Animator on \"{}\": state \"{}\" animates \"{}\", which is not there; "
                    "that track is skipped",
                    object().name, states_[s].name, track.path);
            }
            // A missing target is stored as an empty entry too, because write() pairs targets and
            // tracks by the same index. Leaving it out would shift every later track onto the
            // wrong object.
            targets_[s].emplace_back(target);
        }
    }
    // Comes after the loop, as it reads the targets just found; it poses the objects at time 0 of
    // the entry state before any frame runs.
    write();
}

// Only reports, at most once per name, so a call repeated every frame does not flood the log. The
// callers store the value even when the name is unknown.
void Animator::checkParameter(std::string_view name) {
    const bool used = std::any_of(transitions_.begin(), transitions_.end(),
                                  [&](const AnimatorTransition& t) { return t.parameter == name; });
    if (used ||
        std::find(unknownReported_.begin(), unknownReported_.end(), name) != unknownReported_.end())
        return;
    unknownReported_.emplace_back(name);
    runtime().log().writef("Animator on \"{}\" has no parameter \"{}\"", object().name, name);
}

void Animator::setTrigger(std::string_view name) {
    checkParameter(name);
    // A trigger is either set or not, never counted: setting it twice before a frame takes it
    // leads to one transition.
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end())
        triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

void Animator::setBool(std::string_view name, bool value) {
    checkParameter(name);
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        bools_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::takeTransition() {
    for (const AnimatorTransition& t : transitions_) {
        const auto to = static_cast<std::size_t>(stateIndex(t.to));
        // An empty source skips a transition into the current state, which would otherwise restart
        // it on every frame its bool holds. A named source equal to its target is allowed and does
        // restart the clip.
        const bool fromHere = t.from.empty() ? to != current_ : t.from == states_[current_].name;
        if (!fromHere) continue;
        switch (t.when) {
            case AnimatorTransition::When::Trigger: {
                auto it = std::find(triggers_.begin(), triggers_.end(), t.parameter);
                // Here continue moves on to the next transition, while break leaves only the
                // switch and goes on to take this one. The trigger is erased only after the source
                // state has matched, so one set too early waits.
                if (it == triggers_.end()) continue;
                triggers_.erase(it);
                break;
            }
            case AnimatorTransition::When::IsTrue:
                if (!getBool(t.parameter)) continue;
                break;
            case AnimatorTransition::When::IsFalse:
                if (getBool(t.parameter)) continue;
                break;
        }
        current_ = to;
        time_ = 0.0f;
        return true;
    }
    return false;
}

void Animator::onFrame() {
    takeTransition();
    // The frame's time is added after the transition, so a state entered in a 0.02 s frame is
    // first written at 0.02 s, not at 0.
    time_ += runtime().clock().delta();
    // Kept within the clip, so a needle swinging for an hour keeps its precision.
    const AnimationClip& clip = states_[current_].clip;
    const float length = clip.length();
    // For a clip of length 2, time 2.1 wraps to 0.1 when looping and is held at 2 otherwise. The
    // length test also keeps fmod from dividing by zero for a clip whose keys are all at time 0.
    if (length > 0.0f && time_ >= length) time_ = clip.loop ? std::fmod(time_, length) : length;
    write();
}

void Animator::write() {
    const AnimationClip& clip = states_[current_].clip;
    // Tracks are written in order, so when two drive the same channel of one object the later one
    // wins. Channels without a track are left as the previous state set them.
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        SceneObject* target = targets_[current_][i].get();
        if (!target || track.keys.empty()) continue;
        const glm::vec3 v = sample(track.keys, time_);
        Transform& tr = target->transform();
        switch (track.channel) {
            case AnimationTrack::Channel::Position:
                tr.setLocalPosition(v);
                break;
            case AnimationTrack::Channel::Rotation:
                tr.setLocalRotation(euler(v));
                break;
            case AnimationTrack::Channel::Scale:
                tr.setLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
