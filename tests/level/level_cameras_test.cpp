// The level's default view as a player meets it: the chase camera rides behind and above the
// engine, shows the engine below the middle of the picture and aims at the line ahead of its
// nose, at the start and while the train is moving.
#include "level_game.h"

namespace level_test {
namespace {

class LevelCameras : public LevelGame {};

TEST_F(LevelCameras, ChaseViewShowsTheEngineLowAndAimsAtTheLineAhead) {
    openLevel(content::LevelMode::City, 0);
    frames(2);
    for (double drive : {0.0, 6.0}) {
        rt.input().setKey(engine::Key::W, drive > 0.0);
        step(drive);
        engine::SceneObject* camera = rt.findWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->name, "ChaseCamera");
        const engine::Transform& view = camera->transform();
        const engine::Transform& engine = loco().object().transform();
        const glm::vec3 heading = engine.forward();
        const glm::vec3 toCamera = view.position() - engine.position();
        EXPECT_LT(glm::dot(toCamera, heading), -0.5f * loco().engineLength - 10.0f) << drive;
        EXPECT_GT(toCamera.y, 8.0f) << drive;
        EXPECT_LT(view.inverseTransformPoint(engine.position()).y, 0.0f) << drive;
        // Where the middle of the picture meets the rails.
        const glm::vec3 f = view.forward();
        ASSERT_LT(f.y, 0.0f) << drive;
        const glm::vec3 aim = view.position() + f * ((engine.position().y - view.position().y) / f.y);
        EXPECT_GT(glm::dot(aim - engine.position(), heading), 0.5f * loco().engineLength + 10.0f) << drive;
    }
}

}  // namespace
}  // namespace level_test
