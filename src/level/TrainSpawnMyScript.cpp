// The train spawn; see TrainSpawnMyScript.h.
#include "level/TrainSpawnMyScript.h"

namespace game {

void TrainSpawnMyScript::onFirstFrame() {
    if (Train) runtime().instantiate(Train, SpawnPosition.get());
}

}  // namespace game
