// Decoding an embedded voice-over, the chime that stands in for a missing one, and the
// platform announcement.
#include "content/spoken_objectives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sound_synth.h"
#include "engine/adpcm.h"

namespace content {
namespace {

// Three short notes a major triad apart, a semitone higher for each level.
std::vector<float> announcement(int n) {
    std::vector<float> out;
    // Equal temperament: level 0 starts at 330 Hz and level 12 an octave up at 660 Hz; a negative
    // level simply goes lower. At level 0 the ratios give 330, 412.5 and 495 Hz.
    const float base = 330.0f * std::pow(2.0f, static_cast<float>(n) / 12.0f);
    for (float ratio : {1.0f, 1.25f, 1.5f}) {
        // A quarter of a second a note, 11025 samples, so the whole chime lasts 0.75 s.
        const int count = synth::kSampleRate / 4;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / synth::kSampleRate;
            const float envelope = std::exp(-6.0f * t);
            out.push_back(0.4f * envelope * std::sin(6.2831853f * base * ratio * t));
        }
    }
    return out;
}

// The station's attention chime: three soft notes falling, then a rest before the voice.
std::vector<float> stationChime(int sampleRate) {
    // 1.5 s in all: the last note starts at 0.6 s and ends at 1.2 s, which leaves 0.3 s of rest.
    std::vector<float> out(static_cast<std::size_t>(sampleRate) * 3 / 2, 0.0f);
    const float notes[] = {659.3f, 523.3f, 392.0f};
    for (int n = 0; n < 3; ++n) {
        // Notes start 0.3 s apart but last 0.6 s, so neighbours overlap and have to be summed into
        // the buffer.
        const auto first = static_cast<std::size_t>(n * sampleRate * 3 / 10);
        const int count = sampleRate * 3 / 5;
        for (int i = 0; i < count && first + static_cast<std::size_t>(i) < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            // The 0.6 here is the note's length from `count`; change both together, or the closing
            // 20 ms fade no longer ends at zero.
            const float envelope = std::min(t / 0.005f, 1.0f) * std::exp(-5.0f * t) *
                                   std::min((0.6f - t) / 0.02f, 1.0f);
            out[first + static_cast<std::size_t>(i)] +=
                0.35f * envelope * std::sin(6.2831853f * notes[n] * t);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> platformAnnouncement(std::span<const PackedVoice> voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "PlatformAnnouncement";
    // Chime and voice share one buffer and so one rate: the chime is made at the voice's rate, and
    // nothing needs resampling.
    clip->sampleRate =
        !voices.empty() && !voices[0].adpcm.empty() ? voices[0].sampleRate : synth::kSampleRate;
    clip->samples = stationChime(clip->sampleRate);
    if (!voices.empty() && !voices[0].adpcm.empty()) {
        const std::vector<float> spoken = engine::adpcm::decode(voices[0].adpcm);
        clip->samples.insert(clip->samples.end(), spoken.begin(), spoken.end());
    }
    return clip;
}

std::shared_ptr<const engine::AudioClip> objectiveVoiceOver(int level,
                                                            std::span<const PackedVoice> voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Objective" + std::to_string(level);
    // The range tests come before the indexing. An entry with an empty stream counts as missing
    // and gets the chime.
    if (level >= 0 && static_cast<std::size_t>(level) < voices.size() &&
        !voices[static_cast<std::size_t>(level)].adpcm.empty()) {
        const PackedVoice& voice = voices[static_cast<std::size_t>(level)];
        clip->sampleRate = voice.sampleRate;
        clip->samples = engine::adpcm::decode(voice.adpcm);
    } else {
        // Must be the rate announcement() synthesises at, or the chime's pitch and length shift.
        clip->sampleRate = synth::kSampleRate;
        clip->samples = announcement(level);
    }
    return clip;
}

}  // namespace content
