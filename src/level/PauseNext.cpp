// The pause panel's Next; see PauseNext.h.
#include "level/PauseNext.h"

#include "shell/gamemanager.h"

namespace game {

void PauseNext::onFrame() {
    const bool open = nextOpen();
    if (NextButton) NextButton->setActive(open);
    if (RetryButton) {
        const glm::vec2 place = open ? retryBeside : retryAlone;
        engine::Transform& t = RetryButton->transform();
        t.setLocalPosition({place.x, t.localPosition().y, t.localPosition().z});
        RetryButton->size.x = place.y;
    }
}

void PauseNext::NextLevel() {
    if (!nextOpen() || !Hud) return;
    engine::Prefs& prefs = runtime().prefs();
    prefs.setInt("LevelNo", prefs.getInt("LevelNo") + 1);
    Hud->nextLevel();
}

bool PauseNext::nextOpen() const {
    const engine::Prefs& prefs = runtime().prefs();
    const int next = prefs.getInt("LevelNo") + 1;
    if (next < 1 || next >= kLevelsPerMode || !gamemanager::instance) return false;
    const bool hill = prefs.getInt("MoodName") != 0;
    return (hill ? gamemanager::instance->getHillLevel(next)
                 : gamemanager::instance->getCityLevel(next)) == 1;
}

}  // namespace game
