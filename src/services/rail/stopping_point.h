// Where a train would come to rest if its brakes were applied now and held, along the route as
// the junctions are set. The distance a brake needs changes with the grade on the way (a
// climb helps, a descent works against it), so the way ahead is walked in short pieces, each
// taken at the grade where it begins, with the same brakes, rolling resistance and gravity as
// the motion model (train_ratings.h). On one grade it agrees with brakingDistance().
#pragma once

#include <optional>

#include "services/rail/track.h"
#include "services/rail/train_ratings.h"

namespace rail {

struct StoppingQuery {
    float speed = 0.0f;     // m/s forward; a train standing or rolling back stops where it is
    float brake = 1.0f;     // 0..1 of the service brake
    float piece = 10.0f;    // metres walked at one grade
    float reach = 5000.0f;  // metres after which the brakes count as unable to stop it
};

// The place where the train's centre, now at `from`, would stop; the end of the line when the
// route ends before that; none when the brakes cannot stop it within `reach`.
std::optional<TrackPosition> stoppingPoint(const RailNetwork& network, TrackPosition from,
                                           const TrainRatings& ratings, const StoppingQuery& query);

}  // namespace rail
