// WInCheacker: the destination platform's zone, a trigger on the same object. At every physics
// step it checks each "Deer" collider inside the zone: when that collider's box lies wholly
// inside the zone's box, judged in the zone's own frame (so a platform that does not run along
// a world axis gives the same margin as one that does), it marks the run as winnable and asks
// for a WinCheck 1.5 s later, otherwise it clears the mark. WinCheck wins only if the latest
// check still found the train wholly inside, so a train that stops there wins and one that
// rolls through does not.
#pragma once

#include "engine/collider.h"
#include "engine/runtime.h"
#include "services/rail/spline_locomotive.h"

namespace game {

class CollisionDetection;

class WInCheacker : public engine::Behaviour {
  public:
    engine::Ref<rail::SplineLocomotive> Train;
    engine::Ref<engine::Collider> _col;
    bool IsWin = false;
    engine::Ref<CollisionDetection> _ColDetect;

    void onFirstFrame() override;
    void onTriggerStay(engine::Collider& other) override;
    void WinCheck();

    // Whether every corner of `inner` lies inside `zone` (faces count as inside).
    static bool liesWhollyInside(const engine::OrientedBox& inner, const engine::OrientedBox& zone);

    bool operation(std::string_view name, bool run) override;
};

}  // namespace game
