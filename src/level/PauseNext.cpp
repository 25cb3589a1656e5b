// The pause panel's Next; see PauseNext.h.
#include "level/PauseNext.h"

#include "shell/gamemanager.h"
#include "shell/keys.h"

namespace game {

void PauseNext::onFrame() {
    const bool open = nextOpen();
    if (NextButton) NextButton->setActive(open);
    if (RetryButton) {
        const glm::vec2 place = open ? retryBeside : retryAlone;
        engine::Transform& t = RetryButton->transform();
        // Each place packs x and width into one vector, so its y component becomes the button's
        // width below; the button's own height and depth are kept.
        t.setLocalPosition({place.x, t.localPosition().y, t.localPosition().z});
        RetryButton->size.x = place.y;
    }
}

void PauseNext::NextLevel() {
    if (!nextOpen() || !Hud) return;
    // After the win step "LevelNo" already names the following level: Next then does what the
    // win panel's Next does and stores nothing.
    engine::Prefs& prefs = runtime().prefs();
    if (Hud->outcome() == INGameUIManager::Outcome::Running)
        prefs.setInt(key::LevelNo, prefs.getInt(key::LevelNo) + 1);
    Hud->nextLevel();
}

bool PauseNext::nextOpen() const {
    const engine::Prefs& prefs = runtime().prefs();
    const INGameUIManager::Outcome outcome =
        Hud ? Hud->outcome() : INGameUIManager::Outcome::Running;
    if (outcome == INGameUIManager::Outcome::Crashed) return false;
    const int next =
        prefs.getInt(key::LevelNo) + (outcome == INGameUIManager::Outcome::Won ? 0 : 1);
    if (next < 1 || next >= kLevelsPerMode) return false;
    gamemanager* keeper = gamemanager::of(runtime());
    if (!keeper) return false;
    const bool hill = prefs.getInt(key::MoodName) != 0;
    return (hill ? keeper->getHillLevel(next) : keeper->getCityLevel(next)) == 1;
}

}  // namespace game
