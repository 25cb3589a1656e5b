// The impact seen: a crash cuts to the impact camera beside the shown engine at once, before the
// loss panel opens; until then the level's own cameras are drawn.
#include <gtest/gtest.h>

#include "content/level_scene.h"
#include "engine/camera.h"
#include "level/CollisionDetection.h"
#include "support/headless_game.h"

namespace {

TEST(ImpactView, ACrashIsSeenFromBesideTheEngineBeforeTheLossPanel) {
    support::HeadlessGame game;
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Player"] = 0;
    game.launch();
    game.rt().scenes().load(content::levelSceneName(content::LevelMode::City, 0));
    game.frames(2);
    engine::SceneObject* engine = game.rt().findWithTag("TrainEngine");
    engine::SceneObject* loss = game.object("WaterFall");
    ASSERT_TRUE(engine && loss);
    const auto& handler = *engine->get<game::CollisionDetection>();
    // Full throttle from the start never wins: the run ends in a crash.
    game.rt().input().setKey(engine::Key::W, true);
    game.until(
        [&] {
            if (handler.Win) {
                EXPECT_NE(engine::Camera::rendering(game.rt())->object().name, "ImpactCamera");
            }
            return !handler.Win;
        },
        600.0);
    ASSERT_FALSE(handler.Win) << "the run did not crash";
    EXPECT_FALSE(loss->activeInHierarchy());
    const engine::Camera* shown = engine::Camera::rendering(game.rt());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->object().name, "ImpactCamera");
    EXPECT_LT(glm::length(shown->transform().position() - engine->transform().position()), 30.0f);
    game.until([&] { return loss->activeInHierarchy(); }, 3.0);
    EXPECT_TRUE(loss->activeInHierarchy());
    EXPECT_EQ(engine::Camera::rendering(game.rt())->object().name, "ImpactCamera");
}

}  // namespace
