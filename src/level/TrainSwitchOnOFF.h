// TrainSwitchOnOFF: the turn choice at the junctions, and a group of trains held back at the
// start. A turn button shows that side's set and label for 4 s; the other side's label goes at
// once, its set only at its own scheduled hide. What the sets hold is scene content: in our
// levels each holds a JunctionLever for its branch and the HUD's arrow for it, so choosing a
// turn also sets the next junction ahead of the player's train (see JunctionLever.h).
// Order: on creation the held trains hide and "OnTrains" is scheduled for 3 s later; on the
// first frame both labels and both sets hide.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class TrainSwitchOnOFF : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> RightTurnCubes;
    std::vector<engine::Ref<engine::SceneObject>> LeftTurnCubes;
    std::vector<engine::Ref<engine::SceneObject>> Trains;  // held back for the first 3 s
    engine::Ref<engine::SceneObject> RightText;
    engine::Ref<engine::SceneObject> LeftText;

    void onCreate() override;
    void onFirstFrame() override;

    void ONRihgtTurnCubes();
    void ONLeftTurnCubes();
    void OffRightCubes();
    void OffLeftCubes();
    void OnTrains();

    bool operation(std::string_view name, bool run) override;
};

}  // namespace game
