// The objectives' voice-overs: the choice between a spoken clip and the chime, and the
// sentences the build speaks against the objectives the HUD shows.
#include "content/spoken_objectives.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/adpcm.h"
#include "level/INGameUIManager.h"

namespace {

TEST(SpokenObjectives, ALevelWithAVoicePlaysItAndOneWithoutPlaysItsChime) {
    constexpr std::array<std::uint8_t, 3> stream = {0x70, 0x08, 0x41};
    const std::array<content::PackedVoice, 2> voices = {
        {{"first", 8000, {}}, {"second", 11025, stream}}};

    const auto spoken = content::objectiveVoiceOver(1, voices);
    EXPECT_EQ(spoken->name, "Objective1");
    EXPECT_EQ(spoken->sampleRate, 11025);
    EXPECT_EQ(spoken->samples, engine::adpcm::decode(stream));

    // An entry without a stream, and a level past the table, fall back to the chimes, which
    // differ from level to level.
    const auto empty = content::objectiveVoiceOver(0, voices);
    const auto beyond = content::objectiveVoiceOver(5, voices);
    EXPECT_EQ(beyond->name, "Objective5");
    for (const auto& chime : {empty, beyond}) {
        EXPECT_EQ(chime->sampleRate, 44100);
        EXPECT_NEAR(chime->length(), 0.75f, 0.01f);
    }
    EXPECT_NE(empty->samples, beyond->samples);
}

// The build speaks the lines of assets/voice/objectives.txt: they must be the objectives the
// HUD writes, line n for level n, or a player would hear one sentence and read another.
TEST(SpokenObjectives, TheSentencesSpokenAreTheObjectivesShown) {
    std::ifstream file(std::string(TRAIN_GAME_ASSETS) + "/voice/objectives.txt");
    ASSERT_TRUE(file) << "assets/voice/objectives.txt";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(game::kLevelsPerMode));
    for (int n = 0; n < game::kLevelsPerMode; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(n)], game::objectiveText(n)) << "level " << n;

    const auto voices = content::packedObjectiveVoices();
    if (voices.empty()) GTEST_SKIP() << "built without espeak-ng or sox: the levels play chimes";
    ASSERT_EQ(voices.size(), lines.size());
    for (int n = 0; n < game::kLevelsPerMode; ++n) {
        EXPECT_EQ(voices[static_cast<std::size_t>(n)].sentence, lines[static_cast<std::size_t>(n)]);
        const auto clip = content::objectiveVoiceOver(n);
        EXPECT_EQ(clip->sampleRate, 16000);
        // A sentence of six to fourteen words, spoken at an even pace, trimmed of silence.
        EXPECT_GT(clip->length(), 1.5f) << "level " << n;
        EXPECT_LT(clip->length(), 6.0f) << "level " << n;
    }
}

// Every spoken line is loud enough to follow over the train (about -16 dBFS RMS) and begins
// and ends on silence, so that it neither clicks in nor is cut off on a step.
TEST(SpokenObjectives, SpokenLinesAreLoudAndStartAndEndOnSilence) {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (std::size_t n = 0; n < content::packedObjectiveVoices().size(); ++n)
        clips.push_back(content::objectiveVoiceOver(static_cast<int>(n)));
    if (clips.empty()) GTEST_SKIP() << "built without espeak-ng or sox";
    for (const content::PackedVoice& v : content::packedAnnouncementVoices()) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(v.sentence);
        clip->samples = engine::adpcm::decode(v.adpcm);
        clips.push_back(clip);
    }
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        double sum = 0.0;
        for (float s : clip->samples) sum += static_cast<double>(s) * s;
        const double rmsDb = 10.0 * std::log10(sum / static_cast<double>(clip->samples.size()));
        EXPECT_GT(rmsDb, -19.0);
        EXPECT_LT(rmsDb, -13.0);
        EXPECT_LT(std::abs(clip->samples.front()), 0.01f);
        EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
    }
}

}  // namespace
