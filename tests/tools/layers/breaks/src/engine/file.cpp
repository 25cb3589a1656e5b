// The engine reaching the system and a service.
#include <unistd.h>

#include "services/rail/track.h"
