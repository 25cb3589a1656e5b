// Game code that reads a service and the engine.
#pragma once

#include "engine/clock.h"
#include "services/rail/track.h"
