// The scenery's random generator: a seed gives the same numbers on every compiler and standard
// library (this suite runs natively and as WebAssembly, against the same expected values),
// and the mappings stay inside their ranges.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
    engine::Random random(42);
    const std::array<std::uint32_t, 4> expected = {3270867926u, 1795671209u, 1924641435u,
                                                   1143034755u};
    for (std::uint32_t want : expected) EXPECT_EQ(random.next(), want);
    engine::Random again(42), other(43);
    EXPECT_EQ(again.next(), expected[0]);
    EXPECT_NE(other.next(), expected[0]);
}

TEST(Random, MappingsStayInTheirRanges) {
    engine::Random random(7);
    float lowest = 1.0f, highest = 0.0f;
    std::array<int, 4> seen{};
    for (int i = 0; i < 10000; ++i) {
        const float u = random.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        const float r = random.range(-5.0f, 3.0f);
        ASSERT_GE(r, -5.0f);
        ASSERT_LT(r, 3.0f);
        const std::uint32_t b = random.below(4);
        ASSERT_LT(b, 4u);
        ++seen[b];
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    for (int count : seen) EXPECT_NEAR(count, 2500, 250);
}

}  // namespace
