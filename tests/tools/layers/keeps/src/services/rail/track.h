// A service that reads the engine.
#pragma once

#include "engine/clock.h"
