// The forced-dark rule; see RedLightOffScript.h.
#include "level/RedLightOffScript.h"

#include "level/trackside.h"

namespace game {

void RedLightOffScript::onFrame() {
    if (!isTrue) lampOff(RedLight);
}

void RedLightOffScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag == "TrainEngine") isTrue = false;
}

}  // namespace game
