// Every coin credit of the game goes through creditCoins: the win reward, the rewarded ads, the
// multiplier bar, the calendar and the wheel. The balance lives in the prefs store as a signed
// 32-bit "CoinValue", so a credit stops at the largest value the store can hold instead of
// wrapping to a negative balance. A balance already stored negative is kept as it is and the
// credit is added to it. What a credit reports to the analytics is the coins it really added,
// so the reported gains add up to the balance.
#pragma once

#include <cstdint>

#include "engine/prefs.h"

namespace game {

// Adds `amount` (>= 0) coins to "CoinValue", stopping at INT32_MAX; returns the new balance.
std::int32_t creditCoins(engine::Prefs& prefs, std::int32_t amount);

// Credits like creditCoins; returns the coins really added: `amount`, or less where the balance
// stops at INT32_MAX.
std::int32_t addCoins(engine::Prefs& prefs, std::int32_t amount);

}  // namespace game
