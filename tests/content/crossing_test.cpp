// No hazard is met without a warning the player can act on: in every level with a road
// crossing, a driver who holds the throttle wide open with any train of the garage (running the
// level's signal, or waiting at it until it clears and then opening up again) either finds the
// rails clear or has passed a red post (its arm down, its lamp lit) that stood red from a
// point at least the service brake's stopping distance before it; and the crossing's lamps are
// never dark while a road vehicle stands on the rails.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/level_aids.h"
#include "content/level_data.h"
#include "content/level_scene.h"
#include "engine/animator.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "services/rail/locomotive.h"
#include "support/headless_game.h"

namespace {

using content::LevelData;

struct Case {
    content::LevelMode mode;
    int index;
    int train;
    bool waitsAtSignal;  // brakes for the level's signal until it clears, then opens up again
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << content::levelSceneName(c.mode, c.index) << ", train " << c.train
         << (c.waitsAtSignal ? ", waiting at the signal" : ", running the signal");
}

std::vector<Case> crossingLevels() {
    std::vector<Case> out;
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int i = 0; i < game::kLevelsPerMode; ++i) {
            const auto level = content::loadLevel(content::levelFile(mode, i));
            if (const auto* data = std::get_if<LevelData>(&level); data && !data->crossings.empty())
                for (int train = 0; train < 6; ++train)
                    for (bool waits : {false, true}) out.push_back({mode, i, train, waits});
        }
    return out;
}

std::string name(const testing::TestParamInfo<Case>& info) {
    return content::levelSceneName(info.param.mode, info.param.index) + "Train" +
           std::to_string(info.param.train) +
           (info.param.waitsAtSignal ? "WaitingAtTheSignal" : "");
}

// A post along the player's line: the level's signal or a crossing's lamp post.
struct Post {
    std::string object;
    std::string track;
    float at = 0.0f;
    // Metres before the post at which it last turned red and stayed so, minus the braking
    // distance then: negative means the red came too late to stop.
    std::optional<float> redMargin;
};

class Crossing : public testing::TestWithParam<Case> {};

TEST_P(Crossing, MetAtFullThrottleOnlyPastARedThatStoodABrakingDistanceAhead) {
    const Case c = GetParam();
    const auto level = std::get<LevelData>(content::loadLevel(content::levelFile(c.mode, c.index)));
    support::HeadlessGame game;
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Player"] = c.train;
    values["MoodName"] = static_cast<int>(c.mode);
    values["LevelNo"] = c.index;
    game.launch();
    game.rt().scenes().load(content::levelSceneName(c.mode, c.index));
    game.frames(2);
    engine::SceneObject* engine = game.rt().findWithTag("TrainEngine");
    ASSERT_NE(engine, nullptr);
    const auto& loco = *engine->get<rail::Locomotive>();
    const auto& outcome = *engine->get<game::CollisionDetection>();
    const auto red =
        game.object("CrossingPost0")->child("Red")->get<engine::MeshRenderer>()->sharedMaterial;

    std::vector<Post> posts;
    for (const auto& s : level.signals)
        posts.push_back({"SignalPost", s.place.track, s.place.at, {}});
    for (std::size_t i = 0; i < level.crossings.size(); ++i)
        posts.push_back({fmt::format("CrossingPost{}", i),
                         level.crossings[i].place.track,
                         content::crossingPostAt(level.crossings[i]),
                         {}});
    // Where each crossing's road meets the rails, and which way the road runs.
    struct Road {
        glm::vec3 centre, across;
    };
    std::vector<Road> roads;
    for (std::size_t i = 0; i < level.crossings.size(); ++i) {
        const glm::vec3 l = game.object(fmt::format("LeftTarget{}", i))->transform().position();
        const glm::vec3 r = game.object(fmt::format("RightTarget{}", i))->transform().position();
        glm::vec3 across = r - l;
        across.y = 0.0f;
        roads.push_back({0.5f * (l + r), glm::normalize(across)});
    }
    const auto onRails = [&](std::size_t crossing) {
        const std::string prefix = fmt::format("MaxCar{}", crossing);
        bool found = false;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (found || !o.name.starts_with(prefix)) return;
            const float off =
                glm::dot(o.transform().position() - roads[crossing].centre, roads[crossing].across);
            // Half a vehicle's length, the engine's half width and the gauge's half.
            found = std::abs(off) < 2.5f + 1.5f + 0.75f;
        });
        return found;
    };

    float beyond = 0.0f;  // past the last crossing, where the run has met every hazard
    for (const auto& crossing : level.crossings)
        beyond = std::max(beyond, crossing.place.at + 30.0f);
    engine::Input& in = game.rt().input();
    double lastLit = -1.0;
    std::optional<float> darkAt;  // metres before the post where the lamps were first seen dark
    for (double t = 0; t < 400.0 && outcome.Win; t += support::HeadlessGame::kFrame) {
        bool waiting = false;
        if (c.waitsAtSignal)
            for (const auto& s : level.signals) {
                const float ahead =
                    s.place.at - loco.trackPosition().distance - 0.5f * loco.engineLength;
                waiting |= ahead > 0.0f &&
                           ahead < loco.brakingDistance(loco.speed(), 1.0f) + 20.0f &&
                           game.object("SignalPost")
                                   ->child("SignalArm")
                                   ->get<engine::Animator>()
                                   ->currentState() != "Up";
            }
        in.setKey(engine::Key::W, !waiting);
        in.setKey(engine::Key::Space, waiting);
        game.frames(1);
        if (loco.trackPosition().distance > beyond) break;
        const double now = game.rt().clock().time();
        if (red->isKeywordEnabled("_EMISSION")) lastLit = now;
        const bool lampShowing = now - lastLit < 0.6;
        const rail::TrackPosition at = loco.trackPosition();
        const float braking = loco.brakingDistance(loco.speed(), 1.0f);
        const float nose = at.distance + 0.5f * loco.engineLength;
        for (Post& p : posts) {
            if (*game.rt().findObjectOf<rail::TrackComponent>()->network.find(p.track) != at.track)
                continue;
            const float ahead = p.at - nose;
            if (ahead < 0.0f) continue;
            const bool armDown = game.object(p.object)
                                     ->child("SignalArm")
                                     ->get<engine::Animator>()
                                     ->currentState() != "Up";
            if (armDown && lampShowing) {
                if (!p.redMargin) p.redMargin = ahead - braking;
            } else {
                p.redMargin.reset();
            }
        }
        for (std::size_t i = 0; i < roads.size(); ++i) {
            const float ahead = posts[level.signals.size() + i].at - nose;
            if (onRails(i) && ahead > 0.0f && !lampShowing && !darkAt) darkAt = ahead;
        }
    }
    EXPECT_FALSE(darkAt) << "the crossing's lamps were dark with a vehicle on the rails, "
                         << darkAt.value_or(0.0f) << " m before the post";
    in.setKey(engine::Key::W, false);
    in.setKey(engine::Key::Space, false);
    if (outcome.Win) return;  // the rails were clear all the way
    // Crashed: the post last passed must have stood red from a braking distance before it.
    const float nose = loco.trackPosition().distance + 0.5f * loco.engineLength;
    const Post* passed = nullptr;
    for (const Post& p : posts)
        if (p.at <= nose && (!passed || p.at > passed->at)) passed = &p;
    ASSERT_NE(passed, nullptr) << "crashed at " << nose << " m with no post before";
    ASSERT_TRUE(passed->redMargin) << passed->object << " was not red when passed";
    EXPECT_GE(*passed->redMargin, 0.0f)
        << passed->object << " turned red too late to stop before it (crashed at " << nose << " m)";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Crossing, testing::ValuesIn(crossingLevels()), name);

}  // namespace
