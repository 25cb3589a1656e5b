// Every level scene gives the HUD's components all the references they check at creation, so
// no level logs a missing one.
#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

class HudWiring : public LevelGame {};

TEST_F(HudWiring, EveryLevelSetsEveryReferenceItsComponentsNeed) {
    for (content::LevelMode mode : {content::LevelMode::City, content::LevelMode::Hill}) {
        for (int index = 0; index < game::kLevelsPerMode; ++index) {
            rt.log().clear();
            openLevel(mode, index);
            EXPECT_FALSE(rt.log().mentions("is not set")) << content::levelSceneName(mode, index);
        }
    }
}

}  // namespace
}  // namespace level_test
