// Content that reads the game, a service and the engine.
#include "engine/clock.h"
#include "services/rail/track.h"
#include "shell/Keeper.h"
