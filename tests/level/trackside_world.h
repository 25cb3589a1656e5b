// A small world for the track-side and camera component tests: a bare runtime stepped in
// frames of exactly one physics step (0.02 s), trigger zones, tagged visitors that enter them
// through the physics module as trains and road vehicles do, shared lamp materials, barrier
// animators and lamp timelines. Times are seconds of game time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"

namespace trackside_test {

// A span of time a lamp glowed, from its first lit sample to its first dark one.
struct Span {
    double from = 0.0;
    double to = 0.0;
};

struct World {
    static constexpr float kStep = 0.02f;
    engine::Runtime rt;

    double now() { return rt.clock().time(); }
    void frame() { rt.frame(kStep); }
    void step(double seconds) {
        const double end = now() + seconds - 1e-4;
        while (now() < end) frame();
    }

    // A static trigger zone holding component T.
    template <class T>
    T& zone(const std::string& name, glm::vec3 at = {0, 0, 0}) {
        auto& o = rt.createObject(name);
        o.transform().setLocalPosition(at);
        o.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {4, 4, 4}, .isTrigger = true});
        return o.add<T>();
    }
    // A tagged body that appears inside `zone` and enters it at the next physics step; the
    // frame that sends the entry runs before this returns. Returns the time of that frame.
    double enter(const engine::Component& zone, const std::string& tag) {
        auto& o = rt.createObject(tag + " visitor");
        o.tag = tag;
        o.transform().setPosition(zone.transform().position());
        o.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
        o.add<engine::BoxCollider>();
        frame();
        return now();
    }
    std::shared_ptr<engine::Material> lamp(const char* name) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        return m;
    }
    // A barrier that starts down and moves on "MoveUp" and "MoveDown".
    engine::Animator& barrier(const std::string& name) {
        auto& o = rt.createObject(name);
        engine::AnimationClip down{.tracks = {{.channel = engine::AnimationTrack::Channel::Rotation,
                                               .keys = {{0, {0, 0, 80}}, {1, {0, 0, 0}}}}}};
        engine::AnimationClip up{.tracks = {{.channel = engine::AnimationTrack::Channel::Rotation,
                                             .keys = {{0, {0, 0, 0}}, {1, {0, 0, 80}}}}}};
        return o.add<engine::Animator>(engine::AnimatorDef{
            .states = {{"Down", down}, {"Up", up}},
            .transitions = {{"Down", "Up", "MoveUp"}, {"Up", "Down", "MoveDown"}}});
    }
    // Steps for `seconds`, sampling `lit` after each frame; the spans it glowed, as times
    // since `since`.
    std::vector<Span> glow(const std::shared_ptr<engine::Material>& lit, double since,
                           double seconds);
};

// Samples whether a lamp glows and collects the spans it did.
class Watch {
  public:
    explicit Watch(std::shared_ptr<engine::Material> lamp) : lamp_(std::move(lamp)) {}
    void sample(double t) {
        const bool glowing = lamp_->isKeywordEnabled("_EMISSION");
        if (glowing && !on_) spans_.push_back({t, -1});  // -1: still glowing
        if (!glowing && on_) spans_.back().to = t;
        on_ = glowing;
    }
    const std::vector<Span>& spans() const { return spans_; }

  private:
    std::shared_ptr<engine::Material> lamp_;
    std::vector<Span> spans_;
    bool on_ = false;
};

inline std::vector<Span> World::glow(const std::shared_ptr<engine::Material>& lit, double since,
                                     double seconds) {
    Watch watch(lit);
    watch.sample(now() - since);
    const double end = now() + seconds - 1e-4;
    while (now() < end) {
        frame();
        watch.sample(now() - since);
    }
    return watch.spans();
}

inline void expectSpans(const std::vector<Span>& actual, const std::vector<Span>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].from, expected[i].from, 1e-3) << "span " << i << " starts";
        EXPECT_NEAR(actual[i].to, expected[i].to, 1e-3) << "span " << i << " ends";
    }
}

// The tags a track-side zone may see, for tests of which ones it ignores.
inline const std::vector<std::string> kTags = {"TrainEngine", "Hurdel", "MaxCar",
                                               "Untagged",    "Player", "obstacle"};

}  // namespace trackside_test
