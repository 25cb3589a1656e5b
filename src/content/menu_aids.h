// The driving-aid switches on the menu's settings card (DrivingAidSettings).
#pragma once

#include "engine/scene_object.h"

namespace content {

// Two buttons side by side, 64 units tall, their middles `y` units above the middle of `card`.
void addDrivingAidSettings(engine::SceneObject& card, float y);

}  // namespace content
