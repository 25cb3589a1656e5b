// The stars of the win panel; see LevelCompleteManager.h.
#include "level/LevelCompleteManager.h"

#include "engine/tweens.h"
#include "engine/wiring.h"

namespace game {

// Runs one routine from the first frame that hides the train and then starts a scale tween for
// each star in turn.
void LevelCompleteManager::onCreate() {
    engine::Wiring(*this, "LevelCompleteManager").need("Stars", Stars);
}

void LevelCompleteManager::onFirstFrame() {
    startRoutine(animate());
}

engine::Routine LevelCompleteManager::animate() {
    Train = runtime().findWithTag("Player");
    if (Train) Train->setActive(false);
    co_await engine::wait(0.2);
    for (auto& star : Stars) {
        if (star)
            runtime()
                .tweens()
                .scale(star->transform(), glm::vec3(1.0f), 0.2f)
                .from(glm::vec3(20.0f, 20.0f, 0.0f))
                .ease(engine::Ease::Linear);
        // An empty entry still takes its 0.3 s, so later stars keep their times: 0.2 s, 0.5 s, 0.8
        // s.
        co_await engine::wait(0.3);
    }
}

}  // namespace game
