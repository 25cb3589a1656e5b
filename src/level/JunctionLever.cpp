// The junction lever; see JunctionLever.h.
#include "level/JunctionLever.h"

#include "services/rail/locomotive.h"
#include "services/rail/track_component.h"

namespace game {

void JunctionLever::onEnable() {
    engine::SceneObject* engine = runtime().findWithTag("TrainEngine");
    const rail::Locomotive* loco = engine ? engine->get<rail::Locomotive>() : nullptr;
    rail::TrackComponent* rails = runtime().findObjectOf<rail::TrackComponent>();
    if (!loco || !rails) return;
    rail::RailNetwork& net = rails->network;
    rail::TrackIndex track = loco->trackPosition().track;
    float from = loco->trackPosition().distance;
    // Follows the route over the branches now set until a junction lies at or beyond the position
    // reached. The hop limit ends the walk on a looping track.
    for (std::size_t hop = 0; hop <= net.trackCount(); ++hop) {
        const rail::Junction* junction = net.junctionOn(track);
        if (!junction) return;
        if (junction->at >= from) {
            // The pointer refers into the network's own junction list, so its offset from the
            // start is the index setJunction needs.
            net.setJunction(static_cast<std::size_t>(junction - net.junctions().data()), branch);
            return;
        }
        track = junction->set == rail::Branch::Left ? junction->left : junction->right;
        // Later tracks are entered at their start, so any junction on them counts as ahead.
        from = 0.0f;
    }
}

}  // namespace game
