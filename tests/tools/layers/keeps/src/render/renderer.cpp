// The renderer, reading the engine and a service.
#include "render/renderer.h"

#include "engine/clock.h"
#include "services/rail/track.h"
