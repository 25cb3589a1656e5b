// The game's haptic moments: a crash, a win, the lucky wheel coming to rest and a reward
// credited each give one short pulse of the phone's vibration, beside the sound or panel that
// moment already has. The pulse follows the sound setting: with the SOUND slider at its lowest
// (the "Sound" group silent) the phone stays still as well. Where no haptics service is
// installed, or its backend has no motor (the desktop), nothing happens.
#pragma once

#include "engine/runtime.h"

namespace game {

// One short pulse, unless the game's sound is set off.
void pulseHaptics(engine::Runtime& runtime);

}  // namespace game
