// SignalLampShapes: on a signal's lamp post, shows either its round lamps (colours only) or its
// shaped lamps (colours and shapes: a bar for red, a chevron for yellow, a circle for green),
// as the player chose ("SignalShapes", shell/DrivingAids.h). Both sets are drawn with the level's
// shared lamp materials, so a shaped lamp lights and goes dark exactly as the round one would.
// Decided once, as the level starts.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class SignalLampShapes : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Round, Shaped;

    void onCreate() override;
};

}  // namespace game
