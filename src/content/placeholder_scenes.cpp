// The boarding scene as it stands until its own builder replaces it: it holds a scene loader,
// so every load by name has one to go through. The main menu is built by buildMainMenu.
#include "content/game.h"
#include "content/main_menu_scene.h"

namespace content {

void buildMainScene(engine::Scene& scene) { buildMainMenu(scene); }

void buildTimeLineScene(engine::Scene& scene) { addSceneLoader(scene); }

}  // namespace content
