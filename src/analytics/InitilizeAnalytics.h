// InitilizeAnalytics: initialises the progression analytics service on its first frame,
// once each time it is created. The start-up scene carries it together with its twin
// initialiser; the service takes a second initialisation as a no-op.
#pragma once

#include "engine/runtime.h"

namespace game {

class InitilizeAnalytics : public engine::Behaviour {
  public:
    void onFirstFrame() override;
};

}  // namespace game
