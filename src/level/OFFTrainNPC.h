// OFFTrainNPC: a zone on the other train's track after which that train is removed. When it
// passes ("Hurdel"), OFF_TrainNPCFun destroys NPCTrain 4 s later, raises `_anim` ("MoveUp")
// and switches the red lamp off. A second entry schedules the destruction again; the train is
// destroyed once, 4 s after the first.
#pragma once

#include <memory>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class OFFTrainNPC : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> _anim;         // barrier raised as the train passes
    engine::Ref<engine::SceneObject> NPCTrain;   // the train to remove
    std::shared_ptr<engine::Material> RedLight;  // the red lamps' shared material

    void onTriggerEnter(engine::Collider& other) override;
    void OFF_TrainNPCFun();
};

}  // namespace game
