// MoveCameraToNext: the garage carousel. It moves the garage view (Move_Object) from one
// train's viewpoint to the next, shows only the model of the train in view, hides the arrow
// that would step past either end, and tells UIManager which train is current. Moves are
// linear tweens on game time (0.5 s forward, 0.7 s back), so they stand still while the game
// is paused.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class MoveCameraToNext : public engine::Behaviour {
  public:
    inline static engine::Ref<MoveCameraToNext> instance;

    engine::Ref<engine::SceneObject> Move_Object;                 // the garage view
    std::vector<engine::Ref<engine::SceneObject>> Trains_Points;  // one viewpoint per train
    engine::Ref<engine::SceneObject> RightButton;                 // arrow to the previous train
    engine::Ref<engine::SceneObject> LeftButton;                  // arrow to the next train
    int CurrentTrain = 0;
    int BackTrain = 0;                                      // the index before the last step
    std::vector<engine::Ref<engine::SceneObject>> Players;  // one model per train

    void onCreate() override;
    void onFrame() override;

    void Move_To_Next();
    void Move_To_Back();
    void BackToFirstTrain();

  private:
    void step(int by, float seconds);
    void moveView(float seconds);
};

}  // namespace game
