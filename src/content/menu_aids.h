// The driving-aid switches on the menu's settings card (DrivingAidSettings).
#pragma once

#include "engine/scene_object.h"

namespace content {

// Two buttons side by side, centred 214 units below the middle of `card`, 64 units tall.
void addDrivingAidSettings(engine::SceneObject& card);

}  // namespace content
