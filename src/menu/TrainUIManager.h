// TrainUIManager: slides garage train models forward and back along their local z: the train
// in view forward to MaxValue, the one left behind (or all of them) back to -152, each over
// 1 s, linear, on game time.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class TrainUIManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Trains;  // one model per catalog train
    int no = 0;                                            // the model moved last
    float MaxValue = -140.0f;                              // the local z a model slides forward to

    void onCreate() override;
    void MoveTrain();
    void MoveBackTrain();
    void MoveBackAllTrain();

  private:
    void slide(int index, float z);
};

}  // namespace game
