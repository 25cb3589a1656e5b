// Every coin credit of the game goes through creditCoins: the win reward, the rewarded ads, the
// multiplier bar, the calendar and the wheel. The balance lives in the prefs store as a signed
// 32-bit "CoinValue", so a credit stops at the largest value the store can hold instead of
// wrapping to a negative balance. A balance already stored negative is kept as it is and the
// credit is added to it.
#pragma once

#include <cstdint>

#include "engine/prefs.h"

namespace game {

// Adds `amount` (>= 0) coins to "CoinValue", stopping at INT32_MAX; returns the new balance.
std::int32_t creditCoins(engine::Prefs& prefs, std::int32_t amount);

}  // namespace game
