// The turn sets and the held-back trains; see TrainSwitchOnOFF.h.
#include "level/TrainSwitchOnOFF.h"

namespace game {
namespace {

// Switches groups of scene objects on and off, at once or by a delayed call. Each turn method
// shows its own side and schedules the matching Off method by name, and operation ties those names
// to the methods. Empty references are skipped, so a scene may leave entries unset.
void setAll(std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (auto& o : objects)
        if (o) o->setActive(active);
}

void set(engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

bool TrainSwitchOnOFF::operation(std::string_view name, bool run) {
    // These strings must match the ones passed to invoke exactly; renaming a method means changing
    // both places.
    return offer(this, name, run,
                 {{"OffRightCubes", &TrainSwitchOnOFF::OffRightCubes},
                  {"OffLeftCubes", &TrainSwitchOnOFF::OffLeftCubes},
                  {"OnTrains", &TrainSwitchOnOFF::OnTrains}});
}

void TrainSwitchOnOFF::onCreate() {
    setAll(Trains, false);
    invoke("OnTrains", 3.0f);
}

void TrainSwitchOnOFF::onFirstFrame() {
    set(RightText, false);
    set(LeftText, false);
    setAll(LeftTurnCubes, false);
    setAll(RightTurnCubes, false);
}

void TrainSwitchOnOFF::OnTrains() {
    setAll(Trains, true);
}

// With left pressed at 10 s and right at 12 s, the left label goes at 12 s, the left set at 14 s
// and the right set at 16 s.
void TrainSwitchOnOFF::ONRihgtTurnCubes() {
    set(LeftText, false);
    set(RightText, true);
    setAll(RightTurnCubes, true);
    invoke("OffRightCubes", 4.0f);
}

void TrainSwitchOnOFF::ONLeftTurnCubes() {
    set(RightText, false);
    set(LeftText, true);
    setAll(LeftTurnCubes, true);
    invoke("OffLeftCubes", 4.0f);
}

void TrainSwitchOnOFF::OffRightCubes() {
    set(RightText, false);
    setAll(RightTurnCubes, false);
}

void TrainSwitchOnOFF::OffLeftCubes() {
    set(LeftText, false);
    setAll(LeftTurnCubes, false);
}

}  // namespace game
