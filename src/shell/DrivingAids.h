// The player's own choices of driving aids, kept in the prefs under keys of their own beside the
// game's progress: "BrakeMarker" (1, the default: the brake-point marker is drawn; 0: not) and
// "SignalShapes" (0, the default: signal lamps show colours only; 1: colours and shapes, a bar
// for red, a chevron for yellow, a circle for green). The menu's settings write them; a level
// reads them as it starts.
#pragma once

#include "engine/prefs.h"

namespace game {

inline bool brakeMarkerShown(const engine::Prefs& prefs) {
    return prefs.getInt("BrakeMarker", 1) != 0;
}
inline bool signalShapesShown(const engine::Prefs& prefs) {
    return prefs.getInt("SignalShapes", 0) != 0;
}

}  // namespace game
