// The privacy answer's switch on the menu's settings card (ConsentSetting).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace content {

// The switch as a button of `size` at `at` on `card` (the settings card places it: left of
// CLOSE on the desktop, left of the title by touch).
void addConsentSetting(engine::SceneObject& card, glm::vec2 at, glm::vec2 size);

}  // namespace content
