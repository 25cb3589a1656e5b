// The best stop of each level: the fewest metres from the mark that any win of the level has
// come to rest, kept in the store in tenths of a metre (the precision the win panel shows)
// under a key of its own per level, "BestStopCity0" to "BestStopHill9". The win panel's stop
// line records and shows it, the level tiles show it; nothing else reads these keys.
#pragma once

#include <optional>
#include <string>

#include "engine/prefs.h"

namespace game {

// `mode` as the store's "MoodName" has it: 0 for City, 1 for Hill.
std::string bestStopKey(int mode, int index);
// The best stop in metres; none before the first win (or when what is stored is not a
// distance).
std::optional<float> bestStop(const engine::Prefs& prefs, int mode, int index);
struct RecordedStop {
    std::optional<float> before;  // the best before this stop
    bool newBest = false;         // this stop is the best now (a first stop always is)
};
// Records a stop of `metres`, keeping the smaller at the precision kept.
RecordedStop recordStop(engine::Prefs& prefs, int mode, int index, float metres);
// "1.2 m".
std::string stopMetres(float metres);

}  // namespace game
