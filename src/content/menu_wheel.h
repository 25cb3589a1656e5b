// The lucky wheel's face and the spins of its card (menu_wheel.cpp), built by the main menu's
// builder into its wheel panel.
#pragma once

#include <functional>

#include "engine/runtime.h"
#include "engine/ui_widgets.h"

namespace content {

// Fills the wheel panel's `card`: the pointer and a wheel whose segments show the prizes, the
// wheel's spins bound to `spinButton`. `rewardFor(coins)` is the object a prize creates.
// Returns what the menu's own wheel button runs: the panel opens on a fresh wheel.
std::function<void()> buildLuckyWheel(engine::SceneObject& panel, engine::SceneObject& card,
                                      engine::Button& spinButton,
                                      std::function<engine::Prefab(int coins)> rewardFor);

}  // namespace content
