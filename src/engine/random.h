// A small random generator of our own (PCG32: 64-bit state, 32-bit output) with its own
// uniform mapping, so that a seed gives the same sequence on every compiler and standard
// library: the standard distributions are free to differ between libraries, and the scenery
// of a level must be the same on the desktop and in the browser.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(0) {
        next();
        state_ += seed;
        next();
    }

    // The next 32 random bits.
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }
    // Uniform in [0, 1): the top 24 bits, exactly representable as a float.
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * unit(); }
    // Uniform in [0, count); count must be above 0.
    std::uint32_t below(std::uint32_t count) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * count) >> 32u);
    }

  private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_;
};

}  // namespace engine
