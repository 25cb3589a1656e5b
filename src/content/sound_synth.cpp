// Additive, resonator and noise synthesis of the game's sounds.
#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace content::synth {
namespace {

constexpr float kTau = 6.28318530718f;

std::vector<float> silence(float seconds, int rate = kSampleRate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

// A note added into `out` from `start` seconds: a few harmonics under an attack-decay envelope.
void note(std::vector<float>& out, float start, float length, float frequency, float gain,
          float decay = 6.0f, int harmonics = 3, int rate = kSampleRate) {
    const auto sampleRate = static_cast<float>(rate);
    const auto first = static_cast<std::size_t>(start * sampleRate);
    const auto count = static_cast<std::size_t>(length * sampleRate);
    // Each harmonic turns by a fixed rotation per sample and the decay shrinks by a fixed
    // factor, which costs a few multiplications a sample instead of a sine and an exponential.
    constexpr int kMostHarmonics = 8;
    harmonics = std::clamp(harmonics, 1, kMostHarmonics);
    double cosStep[kMostHarmonics], sinStep[kMostHarmonics], re[kMostHarmonics], im[kMostHarmonics];
    for (int h = 0; h < harmonics; ++h) {
        const double w = static_cast<double>(kTau) * frequency * (h + 1) / sampleRate;
        cosStep[h] = std::cos(w);
        sinStep[h] = std::sin(w);
        re[h] = 1.0;
        im[h] = 0.0;
    }
    const double fall = std::exp(-static_cast<double>(decay) / sampleRate);
    double envelope = gain;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float attack = std::min(t / 0.005f, 1.0f);
        const float release = std::min((length - t) / 0.01f, 1.0f);
        double v = 0.0;
        for (int h = 0; h < harmonics; ++h) {
            v += im[h] / ((h + 1) * (h + 1));
            const double r = re[h] * cosStep[h] - im[h] * sinStep[h];
            im[h] = re[h] * sinStep[h] + im[h] * cosStep[h];
            re[h] = r;
        }
        out[first + i] += static_cast<float>(v * envelope) * attack * release;
        envelope *= fall;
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

// Scales the samples to a peak of `peak`.
void normalise(std::vector<float>& samples, float peak) {
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::abs(s));
    if (most > 0.0f)
        for (float& s : samples) s *= peak / most;
}

// Short linear fades at both ends, so a clip starts and ends on silence.
void fadeEnds(std::vector<float>& samples, float seconds = 0.005f) {
    const std::size_t n =
        std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// A two-pole resonator: noise or pulses through it ring at `frequency` with bandwidth `width`.
struct Resonator {
    float a1 = 0.0f, a2 = 0.0f, gain = 0.0f, y1 = 0.0f, y2 = 0.0f;
    Resonator(float frequency, float width) {
        const float r = std::exp(-kTau * width / kSampleRate);
        a1 = 2.0f * r * std::cos(kTau * frequency / kSampleRate);
        a2 = -r * r;
        gain = 1.0f - r;
    }
    float operator()(float x) {
        const float y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Band-limited noise looping without a seam: made a little longer than the loop, its tail is
// cross-faded into its head.
std::vector<float> noiseLoop(float seconds, float frequency, float width, std::uint32_t seed) {
    const auto length = static_cast<std::size_t>(seconds * kSampleRate);
    const std::size_t overlap = length / 8;
    Noise noise{seed};
    Resonator band(frequency, width);
    std::vector<float> made(length + overlap);
    for (int i = 0; i < kSampleRate / 10; ++i) band(noise.next());  // settle the filter
    for (float& v : made) v = band(noise.next());
    std::vector<float> out(made.begin(), made.begin() + static_cast<long>(length));
    for (std::size_t i = 0; i < overlap; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(overlap);
        out[i] = out[i] * g + made[length + i] * (1.0f - g);
    }
    normalise(out, 1.0f);
    return out;
}

// Adds `sound` into the loop `out` from `start` seconds, its tail wrapping round to the
// loop's start.
void addWrapped(std::vector<float>& out, const std::vector<float>& sound, float start, float gain) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = 0; i < sound.size(); ++i) out[(first + i) % out.size()] += sound[i] * gain;
}

std::vector<float> chuffBeat() {
    // One exhaust beat: a puff of steam through the chimney, a band of noise round 700 Hz
    // (played slower at low speed, it falls to a deep chuff).
    auto out = silence(0.2f);
    Noise noise{404u};
    Resonator chimney(700.0f, 450.0f), low(260.0f, 150.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float envelope = std::min(t / 0.008f, 1.0f) * std::exp(-18.0f * t);
        const float n = noise.next();
        out[i] = (chimney(n) * 1.0f + low(n) * 0.6f) * envelope;
    }
    fadeEnds(out, 0.01f);
    return out;
}

std::vector<float> clickOverJoint() {
    // A wheel over a rail joint: a dull thump and a short metallic tick.
    auto out = silence(0.09f);
    Noise noise{505u};
    Resonator ring(2000.0f, 400.0f), thump(260.0f, 80.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hit = i < 30 ? 1.0f : 0.0f;
        out[i] = thump(hit) * 40.0f * std::exp(-25.0f * t) +
                 ring(noise.next()) * 3.0f * std::exp(-60.0f * t);
    }
    fadeEnds(out, 0.004f);
    return out;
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
    // Each note rings on until it has died away, so the jingle does not end cut short.
    auto out = silence(2.2f);
    const int steps[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) note(out, i * 0.14f, 2.2f - i * 0.14f, midi(steps[i]), 0.35f, 3.0f);
    note(out, 0.56f, 1.64f, midi(76), 0.25f, 3.0f);
    limit(out);
    return out;
}

std::vector<float> crash() {
    constexpr float seconds = 1.6f;
    auto out = silence(seconds);
    Noise noise;
    Resonator body(220.0f, 180.0f);
    // Torn metal: inharmonic partials that ring on after the impact.
    const float partials[] = {387.0f, 612.0f, 933.0f, 1417.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hit = std::min(t / 0.002f, 1.0f);
        float v = body(noise.next()) * 6.0f * std::exp(-4.0f * t) +
                  noise.next() * 0.35f * std::exp(-12.0f * t) +
                  std::sin(kTau * 110.0f * t) * 0.5f * std::exp(-7.0f * t);
        for (int p = 0; p < 4; ++p)
            v += std::sin(kTau * partials[p] * t) * 0.12f * std::exp(-(2.5f + p) * t);
        out[i] = v * hit;
    }
    // Saturated like a real impact, so that the bang stands well above a train at speed (the
    // engine stops dead at a crash, and the crash is what the player hears of it).
    normalise(out, 1.0f);
    for (float& s : out) s = std::tanh(3.0f * s);
    normalise(out, 0.9f);
    fadeEnds(out, 0.05f);
    return out;
}

std::vector<float> lose() {
    auto out = silence(1.4f);
    const int steps[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
        note(out, i * 0.2f, i == 3 ? 0.8f : 0.3f, midi(steps[i]), 0.35f, i == 3 ? 2.5f : 5.0f);
    limit(out);
    return out;
}

std::vector<float> doorChime() {
    auto out = silence(1.6f);
    note(out, 0.0f, 1.0f, midi(76), 0.45f, 3.0f, 2);
    note(out, 0.45f, 1.15f, midi(72), 0.45f, 3.0f, 2);
    limit(out);
    return out;
}

std::vector<float> electricMotor() {
    // One second; every tone completes whole cycles in it, so the loop is seamless. The motor's
    // whine and its gear mesh over a bed of rolling noise.
    auto out = noiseLoop(1.0f, 420.0f, 300.0f, 101u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float whine = std::sin(kTau * 310.0f * t) * 0.55f +
                            std::sin(kTau * 620.0f * t) * 0.25f +
                            std::sin(kTau * 465.0f * t) * 0.2f + std::sin(kTau * 930.0f * t) * 0.1f;
        out[i] = out[i] * 0.25f + whine * (0.85f + 0.15f * std::sin(kTau * 3.0f * t));
    }
    normalise(out, 0.8f);
    return out;
}

std::vector<float> dieselEngine() {
    // One second of twenty firing strokes, each a knock ringing in the engine block (about
    // 180-700 Hz), over the exhaust's noise. Each knock's tail wraps into the loop's start.
    constexpr int strokes = 20;
    auto out = noiseLoop(1.0f, 260.0f, 220.0f, 202u);
    for (float& v : out) v *= 0.3f;
    std::vector<float> knocks(out.size(), 0.0f);
    Resonator block(190.0f, 60.0f), rattle(540.0f, 160.0f);
    Noise noise{303u};
    const std::size_t period = out.size() / strokes;
    // Two passes round the loop, so the knocks' tails are in the filters when the loop starts.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::size_t phase = i % period;
            const float strength = (i / period) % 2 == 0 ? 1.0f : 0.7f;  // uneven firing
            const float pulse =
                phase < 40 ? strength * (1.0f - static_cast<float>(phase) / 40.0f) : 0.0f;
            const float excitation = pulse * (1.0f + 0.3f * noise.next());
            const float v = block(excitation) * 30.0f + rattle(excitation) * 12.0f;
            if (pass == 1) knocks[i] = v;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += knocks[i];
    normalise(out, 0.8f);
    return out;
}

std::vector<float> chuffs(float seconds) {
    auto out = silence(seconds);
    const auto beat = chuffBeat();
    // The four beats of a turn are not quite alike: the two cylinders exhaust a little unevenly.
    const float strengths[] = {1.0f, 0.75f, 0.9f, 0.7f};
    for (int b = 0; b < 4; ++b)
        addWrapped(out, beat, seconds * static_cast<float>(b) / 4.0f, strengths[b]);
    normalise(out, 0.9f);
    return out;
}

std::vector<float> railJoints(float seconds, std::span<const float> at) {
    auto out = silence(seconds);
    const auto click = clickOverJoint();
    for (float t : at) addWrapped(out, click, t, 1.0f);
    normalise(out, 0.9f);
    return out;
}

std::vector<float> brakeSqueal() {
    // One second of a shoe on the wheel's tread: two tones wavering at whole-number rates (so
    // the loop closes) over hiss.
    auto out = noiseLoop(1.0f, 2600.0f, 900.0f, 606u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float a = std::sin(kTau * 1760.0f * t + 2.0f * std::sin(kTau * 5.0f * t));
        const float b = std::sin(kTau * 2637.0f * t + 1.5f * std::sin(kTau * 7.0f * t));
        out[i] = out[i] * 0.2f + a * 0.5f * (0.8f + 0.2f * std::sin(kTau * 2.0f * t)) + b * 0.3f;
    }
    normalise(out, 0.7f);
    return out;
}

std::vector<float> crossingBell() {
    // One second holding two strokes of the bell; its partials are whole numbers of hertz and
    // each stroke's ring wraps round, so the loop closes on itself.
    auto out = silence(1.0f);
    const float partials[] = {820.0f, 1963.0f, 2871.0f};
    const float gains[] = {0.5f, 0.3f, 0.15f};
    for (int stroke = 0; stroke < 2; ++stroke) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float envelope = std::min(t / 0.002f, 1.0f) * std::exp(-7.0f * t);
            float v = 0.0f;
            for (int p = 0; p < 3; ++p) v += std::sin(kTau * partials[p] * t) * gains[p];
            out[(i + static_cast<std::size_t>(stroke) * out.size() / 2) % out.size()] +=
                v * envelope;
        }
    }
    normalise(out, 0.8f);
    return out;
}

std::vector<float> passingTrain() {
    // The rumble of another train's wheels on its rails: low noise with a beat of joints.
    auto out = noiseLoop(2.0f, 300.0f, 250.0f, 707u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        out[i] *= 0.7f + 0.3f * std::sin(kTau * 3.0f * t);
    }
    normalise(out, 0.8f);
    return out;
}

std::vector<float> horn() {
    // The horn's two tones, the lower one to the left and the higher to the right, so the horn
    // sounds wide; interleaved left, right.
    const std::vector<float> low = [] {
        auto v = silence(1.2f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            for (int h = 1; h <= 7; h += 2) v[i] += std::sin(kTau * 311.0f * h * t) / h;
        }
        return v;
    }();
    const std::vector<float> high = [] {
        auto v = silence(1.2f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            for (int h = 1; h <= 7; h += 2) v[i] += std::sin(kTau * 370.0f * h * t) / h;
        }
        return v;
    }();
    std::vector<float> out(low.size() * 2);
    for (std::size_t i = 0; i < low.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float envelope = std::min(t / 0.06f, 1.0f) * std::min((1.2f - t) / 0.15f, 1.0f);
        out[2 * i] = (low[i] * 0.75f + high[i] * 0.35f) * envelope;
        out[2 * i + 1] = (low[i] * 0.35f + high[i] * 0.75f) * envelope;
    }
    // Stereo plays at full level in each ear: leave room for the engine and the voice.
    normalise(out, 0.55f);
    return out;
}

std::vector<float> menuMusic() {
    // Four bars of four beats at 120 beats a minute: C, G, A minor, F; a bass note per beat
    // and a short arpeggio over it. Notes end before the bar does, so the loop joins cleanly.
    // At kMusicRate: its highest harmonics lie far below that rate's limit, and it is made in
    // half the time.
    constexpr float beat = 0.5f;
    constexpr int rate = kMusicRate;
    auto out = silence(16 * beat, rate);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const float at = (bar * 4 + b) * beat;
            note(out, at, beat * 0.9f, midi(chords[bar][0] - 12), 0.35f, 4.0f, 3, rate);
            note(out, at, beat * 0.45f, midi(chords[bar][b % 3] + 12), 0.18f, 8.0f, 3, rate);
            note(out, at + beat * 0.5f, beat * 0.45f, midi(chords[bar][(b + 1) % 3] + 12), 0.14f,
                 8.0f, 3, rate);
        }
    }
    limit(out);
    return out;
}

}  // namespace content::synth
