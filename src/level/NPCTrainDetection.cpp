// The other train's reaction and the clearing sequence; see NPCTrainDetection.h. The hold-flag
// write needs the level's red-lamp controller; the level loader refuses a level that has a
// signal zone without one, so a missing controller here only skips that write.
#include "level/NPCTrainDetection.h"

#include "level/RedLightOnScript.h"
#include "level/trackside.h"

namespace game {

void NPCTrainDetection::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "Hurdel") return;
    if (RedLightOnScript* red = RedLightOnScript::Instance.get()) red->LightOn = true;
    fire(_anim, "MoveUp");
    startRoutine(ONLights());
}

engine::Routine NPCTrainDetection::ONLights() {
    return clearingSequence(YellowLight, GreenLight);
}

}  // namespace game
