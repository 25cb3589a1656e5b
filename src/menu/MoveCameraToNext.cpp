// The carousel's steps. The last index is the catalog's (six trains, 0..5).
#include "menu/MoveCameraToNext.h"

#include "engine/tweens.h"
#include "engine/wiring.h"
#include "menu/UIManager.h"

namespace game {

// The garage steps from train to train by one shared index, CurrentTrain. Both arrows go through
// step, which swaps the models, starts the camera tween and passes the index to UIManager, whose
// Instace must be set by then. step does not limit the index itself; onFrame does so indirectly,
// by hiding the arrow that would leave 0..5.
void MoveCameraToNext::onCreate() {
    engine::Wiring(*this, "MoveCameraToNext")
        .need("Move_Object", Move_Object)
        .need("Trains_Points", Trains_Points)
        .need("RightButton", RightButton)
        .need("LeftButton", LeftButton)
        .need("Players", Players);
    instance = this;
}

void MoveCameraToNext::onFrame() {
    // The 5 is written out, not taken from Trains_Points or Players, so a change in the number of
    // trains must be made here too.
    if (LeftButton) LeftButton->setActive(CurrentTrain < 5);
    if (RightButton) RightButton->setActive(CurrentTrain > 0);
}

void MoveCameraToNext::moveView(float seconds) {
    if (!Move_Object || CurrentTrain < 0 || CurrentTrain >= static_cast<int>(Trains_Points.size()))
        return;
    const auto& point = Trains_Points[static_cast<std::size_t>(CurrentTrain)];
    if (!point) return;
    runtime()
        .tweens()
        .move(Move_Object->transform(), point->transform().position(), seconds)
        .ease(engine::Ease::Linear);
}

void MoveCameraToNext::step(int by, float seconds) {
    const auto model = [this](int index) -> engine::SceneObject* {
        if (index < 0 || index >= static_cast<int>(Players.size())) return nullptr;
        return Players[static_cast<std::size_t>(index)].get();
    };
    BackTrain = CurrentTrain;
    // The old model is hidden before the index moves, because the lookup uses CurrentTrain;
    // afterwards it would find the new train. An index without a model gives null and is skipped.
    if (engine::SceneObject* shown = model(CurrentTrain)) shown->setActive(false);
    CurrentTrain += by;
    moveView(seconds);
    UIManager::Instace->CurrentTrainIndex = CurrentTrain;
    if (engine::SceneObject* next = model(CurrentTrain)) next->setActive(true);
}

void MoveCameraToNext::Move_To_Next() {
    step(+1, 0.5f);
}

void MoveCameraToNext::Move_To_Back() {
    step(-1, 0.7f);
}

void MoveCameraToNext::BackToFirstTrain() {
    CurrentTrain = 0;
    moveView(0.5f);
    UIManager::Instace->CurrentTrainIndex = 0;
}

}  // namespace game
