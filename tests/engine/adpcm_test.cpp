// The ADPCM decoder against hand-worked streams: the standard step table and index moves, the
// nibble order, and saturation at full scale.
#include "engine/adpcm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int> pcm(const std::vector<float>& samples) {
    std::vector<int> out;
    for (float s : samples) out.push_back(static_cast<int>(s * 32768.0f));
    return out;
}

TEST(Adpcm, DecodesHighNibbleFirstWithTheStandardSteps) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
        std::vector<int> samples;
    };
    const Case cases[] = {
        // code 7 at step 7 adds 15/8 of it (13) and jumps the index by 8 (step 16); code 0 adds 2.
        {"up, then a small step", {0x70}, {13, 15}},
        // The sign bit subtracts the same amounts.
        {"down", {0xf8}, {-13, -15}},
        // code 4 adds 9/8 of step 7 (7), index +2 to step 9; code 1 adds 3/8 of 9 (3), index back
        // to 1.
        {"middle codes", {0x41}, {7, 10}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pcm(engine::adpcm::decode(c.stream)), c.samples) << c.what;
}

TEST(Adpcm, ALoudStreamSaturatesInsteadOfWrappingAround) {
    const std::vector<std::uint8_t> up(200, 0x77), down(400, 0xff);
    std::vector<std::uint8_t> stream = up;
    stream.insert(stream.end(), down.begin(), down.end());
    const std::vector<float> samples = engine::adpcm::decode(stream);
    ASSERT_EQ(samples.size(), 1200u);
    EXPECT_FLOAT_EQ(samples[399], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(samples.back(), -1.0f);
    for (std::size_t i = 1; i < 400; ++i) EXPECT_GE(samples[i], samples[i - 1]) << i;
}

}  // namespace
