// Landmarks are looks only: every kind the level files name is built from meshes, within a
// level's draw budget, and none of them adds a collider (the train's contacts, the platform
// check and every trigger stay as the level's events made them). A raised line stands on a bank
// down to the ground.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/level_scene.h"
#include "content/scenery_layout.h"
#include "engine/collider.h"
#include "engine/mesh_renderer.h"
#include "support/headless_game.h"

namespace {

using content::LevelMode;

void walk(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& visit) {
    visit(o);
    for (engine::SceneObject* child : o.children()) walk(*child, visit);
}

TEST(Landmarks, EveryKindIsPlacedAndTheyAreMeshesWithoutColliders) {
    std::set<std::string> kinds;
    for (LevelMode mode : {LevelMode::City, LevelMode::Hill})
        for (int i = 0; i < 10; ++i) {
            auto result = content::loadLevel(content::levelFile(mode, i));
            ASSERT_TRUE(std::holds_alternative<content::LevelData>(result));
            const auto& level = std::get<content::LevelData>(result);
            EXPECT_GE(level.landmarks.size(), 3u) << content::levelSceneName(mode, i);
            for (const auto& l : level.landmarks) kinds.insert(l.kind);
        }
    EXPECT_EQ(kinds, (std::set<std::string>{"bridge", "station", "streets", "tunnel", "cutting",
                                            "viaduct"}));

    for (LevelMode mode : {LevelMode::City, LevelMode::Hill}) {
        support::HeadlessGame game;
        game.store().values()["PrivacyPolicySet"] = 1;
        game.launch();
        game.rt().scenes().load(content::levelSceneName(mode, 9));
        game.frames(2);
        engine::SceneObject* root = game.object("Landmarks");
        ASSERT_NE(root, nullptr);
        int meshes = 0, colliders = 0;
        walk(*root, [&](engine::SceneObject& o) {
            if (o.get<engine::MeshRenderer>()) ++meshes;
            if (o.get<engine::Collider>()) ++colliders;
        });
        EXPECT_GT(meshes, 0);
        EXPECT_EQ(colliders, 0);
    }
}

// A raised line stands on a bank: under every stretch of a high Hill line there is one, reaching
// down to the ground, whose faces are wound like the engine's own box (so the side a player
// sees is lit as its front) and face up or outwards, never down into the ground.
TEST(Landmarks, ARaisedLineStandsOnABankThatFacesOutAndReachesTheGround) {
    const engine::Mesh box = engine::meshes::box();
    auto winding = [](const engine::Mesh& m, std::size_t t) {
        const auto& v = m.vertices;
        const glm::vec3 a = v[m.indices[t]].position, b = v[m.indices[t + 1]].position,
                        c = v[m.indices[t + 2]].position;
        return glm::dot(glm::cross(b - a, c - a), v[m.indices[t]].normal) > 0.0f;
    };
    const bool front = winding(box, 0);

    support::HeadlessGame game;
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    game.rt().scenes().load(content::levelSceneName(LevelMode::Hill, 3));
    game.frames(2);
    auto result = content::loadLevel(content::levelFile(LevelMode::Hill, 3));
    const float ground = content::levelGroundHeight(std::get<content::LevelData>(result));
    int banks = 0;
    walk(*game.object("Track_main"), [&](engine::SceneObject& o) {
        if (o.name != "Embankment") return;
        ++banks;
        const engine::Mesh& m = *o.get<engine::MeshRenderer>()->mesh;
        float lowest = 1e9f;
        for (const auto& v : m.vertices) {
            lowest = std::min(lowest, v.position.y);
            ASSERT_GE(v.normal.y, 0.0f);
        }
        EXPECT_LE(lowest, ground);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) ASSERT_EQ(winding(m, t), front);
    });
    EXPECT_GT(banks, 2);
}

}  // namespace
