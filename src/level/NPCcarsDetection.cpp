// The road vehicle's reaction and the clearing sequence; see NPCcarsDetection.h. As in
// NPCTrainDetection, a level without a red-lamp controller only skips the hold-flag write.
#include "level/NPCcarsDetection.h"

#include "level/RedLightOnScript.h"
#include "level/trackside.h"

namespace game {

void NPCcarsDetection::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "MaxCar") return;
    fire(_anim1, "MoveDown");
    fire(_anim2, "MoveDown");
    if (RedLightOnScript* red = RedLightOnScript::Instance.get()) red->LightOn = true;
    startRoutine(ONLight());
}

engine::Routine NPCcarsDetection::ONLight() {
    return clearingSequence(YellowLight, GreenLight);
}

}  // namespace game
