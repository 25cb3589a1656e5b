// The track as the level draws it: the rails and sleepers mesh of a centreline, which keeps the
// rails on the line while spending few triangles on straights, and a level's tracks split into
// pieces the renderer can cull one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/level_scene.h"
#include "content/models.h"
#include "engine/mesh_renderer.h"
#include "support/headless_game.h"

namespace {

std::vector<glm::vec3> straight(float length) {
    std::vector<glm::vec3> line;
    for (float z = 0.0f; z <= length; z += 2.0f) line.emplace_back(0.0f, 0.0f, z);
    return line;
}

TEST(TrackMesh, StraightTrackSpendsItsTrianglesOnSleepers) {
    const auto line = straight(200.0f);
    const auto mesh = content::ModelKit().railsMesh(line);
    // One sleeper of six triangles between each pair of samples; the rails and bed of a
    // straight need only a segment or two.
    const std::size_t sleepers = line.size() - 1;
    EXPECT_GE(mesh->triangleCount(), 6 * sleepers);
    EXPECT_LE(mesh->triangleCount(), 6 * sleepers + 30);
    float far = 0.0f;
    for (const engine::Vertex& v : mesh->vertices) far = std::max(far, v.position.z);
    EXPECT_NEAR(far, 200.0f, 0.2f);
}

TEST(TrackMesh, RailTopsStayOnACurveWithinAFewCentimetres) {
    constexpr float radius = 120.0f;
    std::vector<glm::vec3> arc;
    for (int i = 0; i <= 90; ++i) {
        const float angle = float(i) * 2.0f / radius;  // a sample every 2 m
        arc.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    const auto mesh = content::ModelKit().railsMesh(arc);
    int tops = 0;
    for (const engine::Vertex& v : mesh->vertices) {
        if (v.position.y < 0.15f) continue;
        ++tops;
        // A rail top is 0.75 +- 0.04 m from the centreline, on either side.
        const float off = std::abs(glm::length(glm::vec2(v.position.x, v.position.z)) - radius);
        EXPECT_NEAR(off, 0.75f, 0.04f + 0.06f) << v.position.x << " " << v.position.z;
    }
    EXPECT_GT(tops, 8);
}

TEST(TrackMesh, TooShortALineMakesAnEmptyMesh) {
    EXPECT_EQ(content::ModelKit().railsMesh({})->triangleCount(), 0u);
    EXPECT_EQ(content::ModelKit().railsMesh({glm::vec3(0.0f)})->triangleCount(), 0u);
}

class LevelTrack : public support::GameTest {};

// The last city level, the one with the most track: every track is drawn in pieces short
// enough to cull.
TEST_F(LevelTrack, EveryTrackIsDrawnInShortPieces) {
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    game.rt().scenes().load(content::levelSceneName(content::LevelMode::City, 9));
    game.frames(2);
    int tracks = 0;
    std::vector<engine::SceneObject*> roots;
    game.rt().forEachObject([&](engine::SceneObject& o) {
        if (!o.parent() && o.name.rfind("Track_", 0) == 0) roots.push_back(&o);
    });
    for (engine::SceneObject* root : roots) {
        ++tracks;
        ASSERT_FALSE(root->children().empty()) << root->name;
        EXPECT_EQ(root->get<engine::MeshRenderer>(), nullptr) << root->name;
        for (engine::SceneObject* piece : root->children()) {
            const auto* renderer = piece->get<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << root->name;
            glm::vec2 low(1e9f), high(-1e9f);
            for (const engine::Vertex& v : renderer->mesh->vertices) {
                low = glm::min(low, glm::vec2(v.position.x, v.position.z));
                high = glm::max(high, glm::vec2(v.position.x, v.position.z));
            }
            EXPECT_LE(glm::length(high - low), 175.0f) << root->name;
        }
    }
    EXPECT_GE(tracks, 2);
}

}  // namespace
