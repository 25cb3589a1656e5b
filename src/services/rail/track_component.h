// The rail network of a level, as a component on one scene object of the level scene (the
// level loader builds it there from the level's control points). Locomotives keep a Ref to
// it, so a train whose tracks are gone with their scene simply stands still.
#pragma once

#include "engine/behaviour.h"
#include "services/rail/track.h"

namespace rail {

class TrackComponent : public engine::Component {
  public:
    RailNetwork network;
};

}  // namespace rail
