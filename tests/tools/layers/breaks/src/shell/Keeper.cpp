// Game code that reads the renderer and content.
#include "content/game.h"
#include "render/renderer.h"
