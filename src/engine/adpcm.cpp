// The IMA ADPCM decoder: each 4-bit code (a sign bit and a size of 0 to 7) moves the predictor
// by (2 x size + 1) / 8 of the current step, a step from a fixed table, and moves the step
// index along the size. Written in that product form, not as a sum of shifted steps, it
// gives the same samples as the encoder's own decoder.
#include "engine/adpcm.h"

#include <algorithm>
#include <array>

namespace engine::adpcm {
namespace {

constexpr std::array<int, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> kIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8,
                                             -1, -1, -1, -1, 2, 4, 6, 8};

struct Decoder {
    int predictor = 0;
    int index = 0;

    float next(int code) {
        const int step = kSteps[static_cast<std::size_t>(index)];
        const int delta = ((code & 7) * 2 + 1) * step >> 3;
        predictor = std::clamp(code & 8 ? predictor - delta : predictor + delta, -32768, 32767);
        index = std::clamp(index + kIndexMoves[static_cast<std::size_t>(code)], 0, 88);
        return static_cast<float>(predictor) / 32768.0f;
    }
};

}  // namespace

std::vector<float> decode(std::span<const std::uint8_t> stream) {
    std::vector<float> out;
    out.reserve(stream.size() * 2);
    Decoder d;
    for (std::uint8_t byte : stream) {
        out.push_back(d.next(byte >> 4));
        out.push_back(d.next(byte & 15));
    }
    return out;
}

}  // namespace engine::adpcm
