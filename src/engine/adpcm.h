// 4-bit IMA ADPCM: the small encoding the game's speech clips are shipped in (a quarter of
// 16-bit PCM). The stream is headless: decoding starts from a predictor of 0 and step index 0,
// each byte holds two samples, high nibble first, as the build step's encoder (sox's raw "ima"
// type) writes them. The decoder is the standard one, so a stream decodes to the same samples
// everywhere.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::adpcm {

// Samples in [-1, 1], two per byte.
std::vector<float> decode(std::span<const std::uint8_t> stream);

}  // namespace engine::adpcm
