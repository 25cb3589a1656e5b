// The stopping walk: over each piece the speed squared falls by twice the deceleration times
// the piece's length (v^2 = u^2 - 2as), until it reaches zero inside a piece.
#include "services/rail/stopping_point.h"

#include <algorithm>
#include <cmath>

namespace rail {

std::optional<TrackPosition> stoppingPoint(const RailNetwork& network, TrackPosition from,
                                           const TrainRatings& ratings,
                                           const StoppingQuery& query) {
    if (!(query.speed > 0.0f)) return from;
    const float brakes = ratings.rollingResistance + brakeDeceleration(ratings, query.brake, false);
    const float top = ratings.topSpeed();
    const float piece = std::max(query.piece, 0.1f);
    float speedSquared = query.speed * query.speed;
    TrackPosition at = from;
    for (float walked = 0.0f; walked < query.reach; walked += piece) {
        const float deceleration = brakes + kGravity * network.tangent(at).y;
        const float left =
            deceleration > 0.0f ? speedSquared / (2.0f * deceleration) : piece + 1.0f;
        // It stops within this piece: the last step. A branch, not a minimum, so that the
        // next piece's position and grade do not wait for this division (the walk is a chain
        // of dependent steps, and this keeps its longest link off the chain).
        if (left <= piece) return network.advance(at, left);
        float moved = 0.0f;
        at = network.advance(at, piece, &moved);
        if (moved + 1e-4f < piece) return at;  // the line ends
        speedSquared = std::min(speedSquared - 2.0f * deceleration * piece, top * top);
    }
    return std::nullopt;
}

}  // namespace rail
