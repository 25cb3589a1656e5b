// Where a level's cooling stations stand: metres along the spawn's track, worked out from the
// level alone, so that the scene that builds them and the tools that plan a level's events put
// them in the same places.
#pragma once

#include <vector>

#include "content/level_data.h"

namespace content {

// The stations of a level whose engine heats up faster than usual, given the length of the
// spawn's track as laid (none for a level at the usual heat rate).
std::vector<float> coolingPointPlaces(const LevelData& level, float spawnTrackLength);

}  // namespace content
