// Where a level's scenery stands: most of it (three in five items) within 80 m of the line, in
// sight of the cameras that follow the train, and none of it on the line, in every shipped level.
#include <glm/glm.hpp>

#include "level_game.h"

namespace level_test {
namespace {

using SceneryPlaces = LevelGame;

TEST_F(SceneryPlaces, MostOfItStandsBesideTheLineAndNoneOnIt) {
    for (auto mode : {content::LevelMode::City, content::LevelMode::Hill})
        for (int index = 0; index < 10; ++index) {
            openLevel(mode, index);
            const auto& net = rt.findObjectOf<rail::TrackComponent>()->network;
            engine::SceneObject* scenery = object("Scenery");
            ASSERT_TRUE(scenery);
            std::size_t near = 0;
            for (std::size_t i = 0; i < scenery->childCount(); ++i) {
                const glm::vec3 p = scenery->childAt(i).transform().position();
                float nearest = 1e9f;
                for (std::size_t t = 0; t < net.trackCount(); ++t) {
                    const rail::Track& track = net.track(t);
                    const glm::vec3 q = track.position(track.closestDistance(p));
                    nearest = std::min(nearest, glm::length(glm::vec2(p.x - q.x, p.z - q.z)));
                }
                EXPECT_GE(nearest, 8.0f) << content::levelSceneName(mode, index) << " item " << i;
                near += nearest < 80.0f;
            }
            EXPECT_GT(near * 10, scenery->childCount() * 6) << content::levelSceneName(mode, index);
        }
}

}  // namespace
}  // namespace level_test
