// The privacy answer's switch on the menu's settings card (ConsentSetting).
#pragma once

#include "engine/scene_object.h"

namespace content {

// A button left of the card's CLOSE button, on its row 320 units below the middle of `card`.
void addConsentSetting(engine::SceneObject& card);

}  // namespace content
