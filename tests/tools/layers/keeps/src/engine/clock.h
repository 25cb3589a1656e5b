// A header of the engine that reads only itself, the standard library, glm and fmt.
#pragma once

#include <errno.h>
#include <fmt/format.h>

#include <experimental/coroutine>
#include <glm/glm.hpp>
#include <vector>

#include "engine/log.h"
