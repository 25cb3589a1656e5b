// A service that knows of the game.
#pragma once

#include "menu/Menu.h"
