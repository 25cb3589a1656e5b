// LevelCompleteManager: the win panel's star animation. On the panel's first frame it hides
// the train (the object tagged "Player"), then, 0.2 s later, pops each star in from a large
// scale to its own size over 0.2 s, one every 0.3 s, in game time.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class LevelCompleteManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Stars;  // the star images, in display order

    void onCreate() override;
    void onFirstFrame() override;

  private:
    engine::Routine animate();
    engine::Ref<engine::SceneObject> Train;
};

}  // namespace game
