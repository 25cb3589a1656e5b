// OnTrainTrack: a zone on the road where it crosses the rails. A road vehicle ("MaxCar") there
// raises `_anim` ("MoveUp") and lowers `_anim1` and `_anim2` ("MoveDown"), in that order.
#pragma once

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/runtime.h"

namespace game {

class OnTrainTrack : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> _anim, _anim1, _anim2;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
