// The objectives' voice-overs: one clip per level number for INGameUIManager.audioClips_Obj.
// The build speaks each level's objective (cmake/SpokenObjectives.cmake) and embeds it as
// 4-bit ADPCM; objectiveVoiceOver() decodes the clip of a level when the build made one, and
// otherwise (a build machine without espeak-ng or sox) makes that level's announcement chime,
// three notes that climb with the level number.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio.h"

namespace content {

// One embedded voice-over: the sentence spoken and its ADPCM stream (engine/adpcm.h).
struct PackedVoice {
    std::string_view sentence;
    int sampleRate = 8000;
    std::span<const std::uint8_t> adpcm;
};

// The voice-overs the build made, entry n for level n; empty when it made none. Generated.
std::span<const PackedVoice> packedObjectiveVoices();

// The voice-over of level `level`, named "Objective<level>": the spoken objective from `voices`
// when it holds one for that level, else the chime.
std::shared_ptr<const engine::AudioClip> objectiveVoiceOver(
    int level, std::span<const PackedVoice> voices = packedObjectiveVoices());

}  // namespace content
