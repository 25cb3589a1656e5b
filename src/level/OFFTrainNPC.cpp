// The other train's removal; see OFFTrainNPC.h.
#include "level/OFFTrainNPC.h"

#include "level/trackside.h"

namespace game {

void OFFTrainNPC::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag == "Hurdel") OFF_TrainNPCFun();
}

void OFFTrainNPC::OFF_TrainNPCFun() {
    if (NPCTrain) runtime().destroy(*NPCTrain, 4.0f);
    fire(_anim, "MoveUp");
    lampOff(RedLight);
}

}  // namespace game
