// The platform layer, reaching the game through content.
#include "app/window.h"
#include "content/game.h"
#include "engine/clock.h"
#include "render/renderer.h"
