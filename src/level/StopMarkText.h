// StopMarkText: the win panel's line on how close to the stop board the train came to rest,
// "Stopped 1.8 m from the mark". It sits on a child of the win panel and fills its text each
// time the panel opens, from where the shown train's "Deer" box stands against the platform
// zone's middle, measured along the zone. A display only: nothing reads it back.
#pragma once

#include <optional>
#include <vector>

#include "engine/collider.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class StopMarkText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::BoxCollider> Zone;  // the platform zone
    std::vector<engine::Ref<engine::BoxCollider>>
        Deers;  // the "Deer" box of every train, shown or not

    void onCreate() override;
    void onEnable() override;

    // Metres from the zone's middle to the shown train's "Deer" box, along the zone; none when
    // no train is shown.
    std::optional<float> distanceFromMark() const;
};

}  // namespace game
