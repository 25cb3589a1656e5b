// The scenes' own sounds beside their buttons' clicks: the menu's music, and in the boarding
// scene the same music quietly under a door chime as the doors open and the platform
// announcement a moment later. The music plays in the "Music" group (the music slider), the
// chime and the announcement in the "Sound" group (the sound slider). Clips are synthesised
// once per run of the program.
#pragma once

#include "engine/scenes.h"

namespace content {

// The menu's music, looping from the scene's start.
void addMenuMusic(engine::Scene& scene);
// The boarding scene's music, door chime and announcement.
void addBoardingSounds(engine::Scene& scene);

}  // namespace content
