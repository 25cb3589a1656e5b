// The one coin credit; see coin_credit.h.
#include "shell/coin_credit.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "shell/keys.h"

namespace game {

std::int32_t creditCoins(engine::Prefs& prefs, std::int32_t amount) {
    assert(amount >= 0 && "a credit adds coins; spending takes another path");
    const std::int64_t sum = std::int64_t{prefs.getInt(key::CoinValue)} + amount;
    const auto balance = static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    prefs.setInt(key::CoinValue, balance);
    return balance;
}

std::int32_t addCoins(engine::Prefs& prefs, std::int32_t amount) {
    const std::int32_t before = prefs.getInt("CoinValue");
    // A credit never lowers the balance, so the difference fits: at most `amount`.
    return static_cast<std::int32_t>(std::int64_t{creditCoins(prefs, amount)} - before);
}

}  // namespace game
