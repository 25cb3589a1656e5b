// The platform check; see WInCheacker.h.
#include "level/WInCheacker.h"

#include "level/CollisionDetection.h"

namespace game {

// Decides whether the train has stopped within the platform zone. The trigger callback keeps IsWin
// current and schedules WinCheck, which acts on the mark as it stands when it runs, not as it
// stood when scheduled.
bool WInCheacker::operation(std::string_view name, bool run) {
    return offer(this, name, run, {{"WinCheck", &WInCheacker::WinCheck}});
}

void WInCheacker::onFirstFrame() {
    _col = object().get<engine::Collider>();
    if (engine::SceneObject* engine = runtime().findWithTag("TrainEngine")) {
        Train = engine->get<rail::SplineLocomotive>();
        _ColDetect = engine->get<CollisionDetection>();
    }
}

void WInCheacker::onTriggerStay(engine::Collider& other) {
    if (other.object().tag != "Deer" || !_col) return;
    const engine::Bounds zone = _col->bounds();
    const engine::Bounds train = other.bounds();
    // Both extreme corners inside the zone's box mean the whole box is inside.
    if (zone.contains(train.max) && zone.contains(train.min)) {
        IsWin = true;
        invoke("WinCheck", 1.5f);
    } else {
        IsWin = false;
    }
}

void WInCheacker::WinCheck() {
    if (!IsWin || !_ColDetect) return;
    _ColDetect->WinFunction();
    // Train stays empty if the tagged engine has no SplineLocomotive; the win has already been
    // reported by then.
    if (Train) Train->enginesOn = false;
}

}  // namespace game
