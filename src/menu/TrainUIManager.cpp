// The three slides; the carousel says which train is in view and which was before.
#include "menu/TrainUIManager.h"

#include "engine/tweens.h"
#include "engine/wiring.h"
#include "menu/MoveCameraToNext.h"

namespace game {

// Each public move picks an index and a target z, and slide turns them into a tween, passing over
// an empty slot.
void TrainUIManager::onCreate() {
    engine::Wiring(*this, "TrainUIManager").need("Trains", Trains);
}

void TrainUIManager::slide(int index, float z) {
    // The callers hand on CurrentTrain and BackTrain unchecked, so an index such as -1 or
    // Trains.size() has to be dropped here.
    if (index < 0 || index >= static_cast<int>(Trains.size())) return;
    if (const auto& model = Trains[static_cast<std::size_t>(index)])
        runtime().tweens().moveLocalZ(model->transform(), z, 1.0f).ease(engine::Ease::Linear);
}

void TrainUIManager::MoveTrain() {
    no = MoveCameraToNext::instance->CurrentTrain;
    slide(no, MaxValue);
}

void TrainUIManager::MoveBackTrain() {
    no = MoveCameraToNext::instance->BackTrain;
    slide(no, -152.0f);
}

void TrainUIManager::MoveBackAllTrain() {
    for (int i = 0; i < static_cast<int>(Trains.size()); ++i) slide(i, -152.0f);
}

}  // namespace game
