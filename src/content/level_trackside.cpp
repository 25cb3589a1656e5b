// The level's track-side content: signals, crossings with their road traffic, and the other
// trains, placed from the level file along the built rails.
#include "content/level_scene.h"

namespace content {

void buildTrackside(LevelBuild&) {}

}  // namespace content
