// A tiny level for the locomotive suites: one runtime, a rails object holding the network and
// an engine object with a locomotive of either kind, plus functions that drive it. Tests hold the
// locomotive as a rail::Locomotive, as the game's HUD, autopilot and outcome code do.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "services/rail/physics_train.h"
#include "services/rail/spline_locomotive.h"
#include "services/rail/track_component.h"
#include "services/rail/train_ratings.h"

namespace rail_test {

// A straight track north from the origin.
inline std::vector<glm::vec3> straight(float length) {
    return {{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}};
}

// A straight run of `lead` metres north, then a curve of `radius` turning right by `degrees`.
inline std::vector<glm::vec3> leadThenCurve(float lead, float radius, float degrees) {
    std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, lead * 0.5f}};
    for (float a = 0.0f; a <= degrees + 1e-3f; a += 10.0f) {
        const float r = glm::radians(a);
        points.push_back({radius - radius * std::cos(r), 0.0f, lead + radius * std::sin(r)});
    }
    return points;
}

// A straight track north whose height rises by `grade` metres per metre.
inline std::vector<glm::vec3> climb(float length, float grade) {
    return {{0, 0, 0}, {0, grade * length * 0.5f, length * 0.5f}, {0, grade * length, length}};
}

struct RailScene {
    engine::Runtime rt;
    rail::TrackComponent* rails = nullptr;
    engine::SceneObject* engine = nullptr;
    rail::Locomotive* loco = nullptr;

    explicit RailScene(rail::LocomotiveKind kind = rail::LocomotiveKind::Spline,
                       const rail::TrainRatings& ratings = rail::trainRatings(0)) {
        rails = &rt.createObject("Rails").add<rail::TrackComponent>();
        engine = &rt.createObject("Engine");
        engine->tag = "TrainEngine";
        if (kind == rail::LocomotiveKind::Spline) {
            loco = &engine->add<rail::SplineLocomotive>(ratings);
        } else {
            loco = &engine->add<rail::PhysicsTrain>(ratings);
        }
    }
    rail::TrackIndex addTrack(const char* id, const std::vector<glm::vec3>& points) {
        return rails->network.addTrack(id, points);
    }
    engine::SceneObject& addWagon(const char* name) {
        engine::SceneObject& wagon = rt.createObject(name);
        loco->wagons.emplace_back(&wagon);
        return wagon;
    }
    void place(rail::TrackIndex track, float at) { loco->placeOn(*rails, {track, at}); }
    // Game time in seconds at the engine's 60 frames a second (50 physics steps a second).
    void run(double seconds) { rt.advance(seconds); }
    // Runs until the train stands (or `limit` seconds pass); returns the seconds it took.
    double runUntilStopped(double limit = 600.0) {
        double t = 0.0;
        do {
            rt.frame(1.0f / 60.0f);
            t += 1.0 / 60.0;
        } while (loco->speed() != 0.0f && t < limit);
        return t;
    }
    const rail::RailNetwork& net() const { return rails->network; }
};

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace rail_test
