// The best stop of each level; see BestStop.h.
#include "level/BestStop.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// Stops are stored, compared and shown as whole tenths of a metre, all through this one rounding,
// so the text and the record agree; the sign is dropped, and 1.24 and -1.24 both give 12.
std::int32_t tenths(float metres) {
    return static_cast<std::int32_t>(std::lround(std::abs(metres) * 10.0f));
}

}  // namespace

std::string bestStopKey(int mode, int index) {
    return fmt::format("BestStop{}{}", mode == 1 ? "Hill" : "City", index);
}

std::optional<float> bestStop(const engine::Prefs& prefs, int mode, int index) {
    const std::string key = bestStopKey(mode, index);
    if (!prefs.hasKey(key)) return std::nullopt;
    const std::int32_t stored = prefs.getInt(key);
    if (stored < 0) return std::nullopt;
    return static_cast<float>(stored) / 10.0f;
}

RecordedStop recordStop(engine::Prefs& prefs, int mode, int index, float metres) {
    RecordedStop recorded{.before = bestStop(prefs, mode, index)};
    const std::int32_t now = tenths(metres);
    // Compared as tenths, 1.24 against a stored 12 is 12 < 12, so a tie is no new best and leaves
    // the store unwritten.
    recorded.newBest = !recorded.before || now < tenths(*recorded.before);
    if (recorded.newBest) prefs.setInt(bestStopKey(mode, index), now);
    return recorded;
}

std::string stopMetres(float metres) {
    return fmt::format("{:.1f} m", static_cast<float>(tenths(metres)) / 10.0f);
}

}  // namespace game
