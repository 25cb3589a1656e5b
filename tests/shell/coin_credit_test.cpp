// Coin credits: a credit adds to the stored balance and stops at the largest balance the store
// holds; a balance stored negative takes the credit as it stands. What a credit says it added is
// what the balance really gained.
#include "shell/coin_credit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "engine/prefs.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CoinCredit, AddsToTheBalanceAndStopsAtTheLargestStoredValue) {
    struct Case {
        std::int32_t stored;
        std::int32_t amount;
        std::int32_t balance;
    };
    for (const Case c : {Case{0, 300, 300}, Case{1000, 0, 1000}, Case{kMax - 300, 300, kMax},
                         Case{kMax - 100, 300, kMax}, Case{kMax, 1, kMax}, Case{kMax, kMax, kMax},
                         Case{-50, 300, 250},
                         Case{std::numeric_limits<std::int32_t>::min(), 300,
                              std::numeric_limits<std::int32_t>::min() + 300}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.amount);
        engine::Log log;
        engine::Prefs prefs(log);
        prefs.setInt("CoinValue", c.stored);
        EXPECT_EQ(game::creditCoins(prefs, c.amount), c.balance);
        EXPECT_EQ(prefs.getInt("CoinValue"), c.balance);
        prefs.setInt("CoinValue", c.stored);
        EXPECT_EQ(game::addCoins(prefs, c.amount), std::int64_t{c.balance} - c.stored);
        EXPECT_EQ(prefs.getInt("CoinValue"), c.balance);
    }
}

}  // namespace
