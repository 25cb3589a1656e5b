// The win panel's stop distance; see StopMarkText.h.
#include "level/StopMarkText.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/wiring.h"
#include "level/BestStop.h"

namespace game {

std::optional<float> StopMarkText::distanceFromMark() const {
    if (!Zone) return std::nullopt;
    const engine::Transform& zone = Zone->transform();
    for (const engine::Ref<engine::BoxCollider>& deer : Deers) {
        // Hidden trains keep their boxes in the list, so the first one active in the scene is
        // measured.
        if (!deer || !deer->object().activeInHierarchy()) continue;
        const glm::vec3 apart = deer->bounds().center() - Zone->bounds().center();
        // Projecting on the unit forward drops sideways and height offsets: apart (3, 0, -1.8)
        // with forward (0, 0, 1) gives 1.8, the same short of the mark or beyond it.
        return std::abs(glm::dot(apart, glm::normalize(zone.forward())));
    }
    return std::nullopt;
}

void StopMarkText::onCreate() {
    engine::Wiring(*this, "StopMarkText").need("Label", Label).need("Zone", Zone);
}

void StopMarkText::onEnable() {
    if (!Label) return;
    const std::optional<float> metres = distanceFromMark();
    Label->text = metres ? fmt::format("Stopped {:.1f} m from the mark", *metres) : "";
    // Without a Best line nothing is recorded; on reopening, the early return keeps this stop from
    // being compared with itself.
    if (!metres || !Best || recorded_) return;
    recorded_ = true;
    const RecordedStop stop = recordStop(runtime().prefs(), Mode, Index, *metres);
    if (!stop.before)
        Best->text = "New best!";
    else if (stop.newBest)
        Best->text = "New best! (was " + stopMetres(*stop.before) + ")";
    else
        Best->text = "Best " + stopMetres(*stop.before);
}

}  // namespace game
