// The renderer reading game code.
#include "level/Train.h"
