// Decoding an embedded voice-over, and the chime that stands in for a missing one.
#include "content/spoken_objectives.h"

#include <cmath>
#include <string>

#include "content/sound_synth.h"
#include "engine/adpcm.h"

namespace content {
namespace {

// Three short notes a major triad apart, a semitone higher for each level.
std::vector<float> announcement(int n) {
    std::vector<float> out;
    const float base = 330.0f * std::pow(2.0f, static_cast<float>(n) / 12.0f);
    for (float ratio : {1.0f, 1.25f, 1.5f}) {
        const int count = synth::kSampleRate / 4;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / synth::kSampleRate;
            const float envelope = std::exp(-6.0f * t);
            out.push_back(0.4f * envelope * std::sin(6.2831853f * base * ratio * t));
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> objectiveVoiceOver(int level,
                                                            std::span<const PackedVoice> voices) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Objective" + std::to_string(level);
    if (level >= 0 && static_cast<std::size_t>(level) < voices.size() &&
        !voices[static_cast<std::size_t>(level)].adpcm.empty()) {
        const PackedVoice& voice = voices[static_cast<std::size_t>(level)];
        clip->sampleRate = voice.sampleRate;
        clip->samples = engine::adpcm::decode(voice.adpcm);
    } else {
        clip->sampleRate = synth::kSampleRate;
        clip->samples = announcement(level);
    }
    return clip;
}

}  // namespace content
