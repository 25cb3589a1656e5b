// The choice between round and shaped signal lamps; see SignalLampShapes.h.
#include "level/SignalLampShapes.h"

#include "shell/DrivingAids.h"

namespace game {

void SignalLampShapes::onCreate() {
    const bool shapes = signalShapesShown(runtime().prefs());
    for (const auto& lamp : Round)
        if (lamp) lamp->setActive(!shapes);
    for (const auto& lamp : Shaped)
        if (lamp) lamp->setActive(shapes);
}

}  // namespace game
