// Scenery keeps off the landmarks and the line, judged on the built scenes of every shipped
// level: each landmark's footprint holds every vertex of what the scene builds for it, and no
// scenery item (every vertex of it, seen from above) reaches into a footprint, within the
// track's clearance of any track's centre or onto the bank a raised line stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/level_scene.h"
#include "content/scenery_layout.h"
#include "engine/mesh_renderer.h"
#include "services/rail/track_component.h"
#include "support/headless_game.h"

namespace {

using content::LevelMode;

// Nothing of the scenery comes nearer a track's centre than this: the train, its rails and
// the chase camera's view along it stay clear.
constexpr float kClearOfTheLine = 5.0f;

void walk(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& visit) {
    visit(o);
    for (engine::SceneObject* child : o.children()) walk(*child, visit);
}

// Every vertex of the meshes under `o`, in world x, z, each place once (a mesh repeats a
// corner for each face that meets it, and a trunk's top stands over its foot).
std::vector<glm::vec2> groundPlan(engine::SceneObject& o) {
    std::vector<glm::vec2> out;
    walk(o, [&](engine::SceneObject& part) {
        const auto* renderer = part.get<engine::MeshRenderer>();
        if (!renderer || !renderer->mesh) return;
        const glm::mat4& toWorld = part.transform().localToWorld();
        for (const auto& v : renderer->mesh->vertices) {
            const glm::vec4 p = toWorld * glm::vec4(v.position, 1.0f);
            out.emplace_back(p.x, p.z);
        }
    });
    std::sort(out.begin(), out.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST(SceneryFootprints, NoItemMeetsALandmarkOrTheLineInAnyLevel) {
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int index = 0; index < 10; ++index) {
            const std::string name = content::levelSceneName(mode, index);
            auto result = content::loadLevel(content::levelFile(mode, index));
            ASSERT_TRUE(std::holds_alternative<content::LevelData>(result)) << name;
            const auto& level = std::get<content::LevelData>(result);
            const auto footprints = content::landmarkFootprints(level);
            const float ground = content::levelGroundHeight(level);

            support::HeadlessGame game;
            game.store().values()["PrivacyPolicySet"] = 1;
            game.launch();
            game.rt().scenes().load(name);
            game.frames(2);
            const auto* rails = game.rt().findObjectOf<rail::TrackComponent>();
            engine::SceneObject* scenery = game.object("Scenery");
            engine::SceneObject* landmarks = game.object("Landmarks");
            ASSERT_TRUE(rails && scenery && landmarks) << name;

            // The footprints are honest: what the landmarks build lies inside them.
            for (const glm::vec2& v : groundPlan(*landmarks)) {
                float inside = 1e9f;
                for (const auto& f : footprints) inside = std::min(inside, f.distance(v));
                ASSERT_LE(inside, 0.05f) << name << ": a landmark reaches " << inside
                                         << " m beyond its footprint at " << v.x << ", " << v.y;
            }
            ASSERT_GT(scenery->childCount(), 0u) << name;
            for (std::size_t i = 0; i < scenery->childCount(); ++i) {
                engine::SceneObject& item = scenery->childAt(i);
                for (const glm::vec2& v : groundPlan(item)) {
                    for (std::size_t k = 0; k < footprints.size(); ++k)
                        ASSERT_GT(footprints[k].distance(v), 0.0f)
                            << name << ": " << item.name << " " << i << " stands in footprint " << k
                            << " at " << v.x << ", " << v.y;
                    const glm::vec3 p(v.x, 0.0f, v.y);
                    for (std::size_t t = 0; t < rails->network.trackCount(); ++t) {
                        const rail::Track& track = rails->network.track(t);
                        const float along = track.closestDistance(p);
                        const glm::vec3 q = track.position(along);
                        // Clear of the line, and of the bank it stands on where it is raised.
                        const float top = content::bankTopOn(level, track.id(), along);
                        const float drop = q.y - ground;
                        const float bank =
                            top > 0.0f && drop >= 0.3f ? top + drop / content::kBankSlope : 0.0f;
                        ASSERT_GE(glm::length(glm::vec2(q.x, q.z) - v),
                                  std::max(kClearOfTheLine, bank))
                            << name << ": " << item.name << " " << i << " stands on track "
                            << track.id() << " or its bank";
                    }
                }
            }
        }
}

}  // namespace
