// The builders of the main menu and the boarding scene, by the names the build list uses; the
// scenes themselves are built by buildMainMenu and buildBoardingScene.
#include "content/boarding_scene.h"
#include "content/game.h"
#include "content/main_menu_scene.h"

namespace content {

void buildMainScene(engine::Scene& scene) {
    buildMainMenu(scene);
}

void buildTimeLineScene(engine::Scene& scene) {
    buildBoardingScene(scene);
}

}  // namespace content
