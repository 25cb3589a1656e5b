// The coin display; see CoinManager.h. The text is rewritten only when the balance changes,
// so an ordinary frame formats nothing.
#include "level/CoinManager.h"

#include <string>

#include "engine/wiring.h"
#include "level/CollisionDetection.h"
#include "shell/keys.h"

namespace game {

void CoinManager::onCreate() {
    engine::Wiring(*this, "CoinManager").need("coin_text", coin_text);
}

void CoinManager::onFirstFrame() {
    ColDetect = CollisionDetection::Instance;
    coins = runtime().prefs().getInt(key::CoinValue);
    if (coin_text) coin_text->text = std::to_string(coins);
}

void CoinManager::onFrame() {
    const std::int32_t stored = runtime().prefs().getInt(key::CoinValue);
    if (stored == coins) return;
    coins = stored;
    if (coin_text) coin_text->text = std::to_string(coins);
}

}  // namespace game
