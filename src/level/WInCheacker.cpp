// The platform check; see WInCheacker.h. Measured in the zone's frame, an axis-aligned zone
// gives exactly the world-box test, and a turned one the same margin along its own length.
#include "level/WInCheacker.h"

#include <cmath>

#include "level/CollisionDetection.h"

namespace game {

bool WInCheacker::liesWhollyInside(const engine::OrientedBox& inner,
                                   const engine::OrientedBox& zone) {
    const glm::vec3 offset = inner.center - zone.center;
    for (int k = 0; k < 3; ++k) {
        // How far the inner box reaches from its centre along this axis of the zone.
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += std::abs(glm::dot(zone.axis[k], inner.axis[i])) * inner.half[i];
        if (std::abs(glm::dot(zone.axis[k], offset)) + reach > zone.half[k]) return false;
    }
    return true;
}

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
    if (liesWhollyInside(other.orientedBox(), _col->orientedBox())) {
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
