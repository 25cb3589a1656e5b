// StopMarkText: the win panel's line on how close to the stop board the train came to rest,
// "Stopped 1.8 m from the mark". It sits on a child of the win panel and fills its text each
// time the panel opens, from where the shown train's "Deer" box stands against the platform
// zone's middle, measured along the zone. A display only: nothing reads it back.
//
// The first time the panel opens in a run the stop is also recorded as the level's best stop
// (BestStop.h), and the line under it (Best) shows the best so far, "Best 1.2 m", or "New best!"
// when this stop beat it (with the old best, "New best! (was 1.6 m)"; a first win is a new best).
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
    engine::Ref<engine::Text> Best;  // the best-stop line
    int Mode = 0;                    // the level: 0 City, 1 Hill, and its index in the mode
    int Index = 0;
    engine::Ref<engine::BoxCollider> Zone;  // the platform zone
    std::vector<engine::Ref<engine::BoxCollider>>
        Deers;  // the "Deer" box of every train, shown or not

    void onCreate() override;
    void onEnable() override;

    // Metres from the zone's middle to the shown train's "Deer" box, along the zone; none when
    // no train is shown.
    std::optional<float> distanceFromMark() const;

  private:
    bool recorded_ = false;  // this run's stop is in the store
};

}  // namespace game
