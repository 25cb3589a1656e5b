// The platform layer reaching past content into the game.
#include "shell/Keeper.h"
