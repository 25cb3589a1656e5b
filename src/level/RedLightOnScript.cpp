// The red lamp's blink rule and its phase routine; see RedLightOnScript.h.
#include "level/RedLightOnScript.h"

#include "level/trackside.h"

namespace game {

void RedLightOnScript::onFrame() {
    if (!isTrue) {
        lampOff(RedLight);
        return;
    }
    if (LightOn) return;
    lampOn(RedLight);
    // A routine started at 0.0 s darkens at 0.5 s and relights at 1.0 s. One started at 0.4 s
    // writes the same values at 0.9 s and 1.4 s, when the phase already has them.
    startRoutine(On_Light());
}

void RedLightOnScript::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "TrainEngine") return;
    isTrue = true;
    if (NPC1Train) NPC1Train->setActive(true);
}

void RedLightOnScript::OFFTrain() {
    if (NPC1Train) NPC1Train->setActive(false);
}

engine::Routine RedLightOnScript::On_Light() {
    co_await engine::wait(0.5);
    isTrue = false;
    co_await engine::wait(0.5);
    isTrue = true;
}

}  // namespace game
