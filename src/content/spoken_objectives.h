// The spoken lines: the objectives' voice-overs, one clip per level number for
// INGameUIManager.audioClips_Obj, and the station's platform announcement. The build speaks
// each line (cmake/SpokenObjectives.cmake) and embeds it as 4-bit ADPCM; objectiveVoiceOver()
// decodes the clip of a level when the build made one, and otherwise (a build machine without
// espeak-ng or sox) makes that level's announcement chime, three notes that climb with the
// level number. platformAnnouncement() is the station's chime followed by its spoken line (the
// chime alone without one).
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

// The station's announcements the build made (assets/voice/announcements.txt). Generated.
std::span<const PackedVoice> packedAnnouncementVoices();

// "PlatformAnnouncement": the station chime, then announcement 0 of `voices` if there is one.
std::shared_ptr<const engine::AudioClip> platformAnnouncement(
    std::span<const PackedVoice> voices = packedAnnouncementVoices());

// The voice-over of level `level`, named "Objective<level>": the spoken objective from `voices`
// when it holds one for that level, else the chime.
std::shared_ptr<const engine::AudioClip> objectiveVoiceOver(
    int level, std::span<const PackedVoice> voices = packedObjectiveVoices());

}  // namespace content
