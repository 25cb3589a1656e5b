// Additive and noise synthesis of the game's sounds.
#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content::synth {
namespace {

constexpr float kTau = 6.28318530718f;

std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// A note added into `out` from `start` seconds: a few harmonics under an attack-decay envelope.
void note(std::vector<float>& out, float start, float length, float frequency, float gain,
          float decay = 6.0f, int harmonics = 3) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float attack = std::min(t / 0.005f, 1.0f);
        const float release = std::min((length - t) / 0.01f, 1.0f);
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTau * frequency * h * t) / (h * h);
        out[first + i] += v * gain * attack * release * std::exp(-decay * t);
    }
}

// A small deterministic noise source, so that every run makes the same samples.
struct Noise {
    std::uint32_t state = 22222u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

void limit(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.95f)
        for (float& s : samples) s *= 0.95f / peak;
}

float midi(int n) {
    return 440.0f * std::pow(2.0f, (n - 69) / 12.0f);
}

}  // namespace

std::vector<float> click() {
    auto out = silence(0.06f);
    note(out, 0.0f, 0.06f, 1800.0f, 0.5f, 70.0f, 1);
    note(out, 0.0f, 0.06f, 900.0f, 0.3f, 50.0f, 1);
    limit(out);
    return out;
}

std::vector<float> coin() {
    auto out = silence(0.35f);
    note(out, 0.0f, 0.1f, midi(83), 0.5f, 12.0f, 2);
    note(out, 0.08f, 0.27f, midi(88), 0.5f, 9.0f, 2);
    limit(out);
    return out;
}

std::vector<float> win() {
    auto out = silence(1.3f);
    const int steps[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) note(out, i * 0.14f, 1.3f - i * 0.14f, midi(steps[i]), 0.35f, 3.0f);
    note(out, 0.56f, 0.74f, midi(76), 0.25f, 3.0f);
    limit(out);
    return out;
}

std::vector<float> horn() {
    auto out = silence(1.2f);
    for (float f : {311.0f, 370.0f}) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float envelope = std::min(t / 0.06f, 1.0f) * std::min((1.2f - t) / 0.15f, 1.0f);
            // A reedy tone: odd harmonics, like a pipe.
            float v = 0.0f;
            for (int h = 1; h <= 7; h += 2) v += std::sin(kTau * f * h * t) / h;
            out[i] += v * 0.3f * envelope;
        }
    }
    limit(out);
    return out;
}

std::vector<float> crash() {
    auto out = silence(1.0f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += (noise.next() - low) * 0.08f;  // darker noise for the body of the crash
        out[i] = (noise.next() * 0.5f * std::exp(-9.0f * t) + low * 2.0f * std::exp(-3.5f * t)) +
                 std::sin(kTau * 55.0f * t) * 0.6f * std::exp(-6.0f * t);
    }
    limit(out);
    return out;
}

std::vector<float> engineHum() {
    // Two seconds; every frequency completes whole cycles in that time, so the loop is seamless.
    constexpr float seconds = 2.0f;
    auto out = silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float throb = 0.75f + 0.25f * std::sin(kTau * 6.0f * t);
        out[i] = (std::sin(kTau * 45.0f * t) * 0.5f + std::sin(kTau * 90.0f * t) * 0.25f +
                  std::sin(kTau * 135.5f * t) * 0.12f) *
                 throb * 0.6f;
    }
    limit(out);
    return out;
}

std::vector<float> menuMusic() {
    // Four bars of four beats at 120 beats a minute: C, G, A minor, F; a bass note per beat
    // and a short arpeggio over it. Notes end before the bar does, so the loop joins cleanly.
    constexpr float beat = 0.5f;
    auto out = silence(16 * beat);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const float at = (bar * 4 + b) * beat;
            note(out, at, beat * 0.9f, midi(chords[bar][0] - 24), 0.35f, 4.0f, 2);
            note(out, at, beat * 0.45f, midi(chords[bar][b % 3] + 12), 0.18f, 8.0f, 3);
            note(out, at + beat * 0.5f, beat * 0.45f, midi(chords[bar][(b + 1) % 3] + 12), 0.14f,
                 8.0f, 3);
        }
    }
    limit(out);
    return out;
}

}  // namespace content::synth
