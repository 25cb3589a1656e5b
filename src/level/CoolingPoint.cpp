// The cooling station's trigger; see CoolingPoint.h.
#include "level/CoolingPoint.h"

#include "level/INGameUIManager.h"

namespace game {

void CoolingPoint::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "TrainEngine") return;
    if (auto* hud = runtime().findObjectOf<INGameUIManager>()) hud->HeatFull();
    if (engine::SceneObject* beacon = object().child("Beacon")) beacon->setActive(false);
}

}  // namespace game
