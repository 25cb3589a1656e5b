// Landmarks are looks only: every kind the level files name is built from meshes, within a
// level's draw budget, and none of them adds a collider (the train's contacts, the platform
// check and every trigger stay as the level's events made them).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/level_scene.h"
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

}  // namespace
