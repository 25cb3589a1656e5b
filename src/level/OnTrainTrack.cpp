// The road vehicle's reaction on the rails; see OnTrainTrack.h.
#include "level/OnTrainTrack.h"

#include "level/trackside.h"

namespace game {

void OnTrainTrack::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "MaxCar") return;
    fire(_anim, "MoveUp");
    fire(_anim1, "MoveDown");
    fire(_anim2, "MoveDown");
}

}  // namespace game
