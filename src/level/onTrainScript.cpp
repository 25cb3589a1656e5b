// The player's arrival; see onTrainScript.h.
#include "level/onTrainScript.h"

namespace game {

void onTrainScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag == "TrainEngine" && Train) Train->setActive(true);
}

}  // namespace game
