// The level start reads its objective out: the HUD's voice source plays the spoken sentence
// of the stored level number, long enough to be a sentence and not the stand-in chime.
#include "content/spoken_objectives.h"
#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

class ObjectiveVoice : public LevelGame {};

TEST_F(ObjectiveVoice, TheLevelStartSpeaksTheStoredLevelsObjective) {
    if (content::packedObjectiveVoices().empty())
        GTEST_SKIP() << "built without espeak-ng or sox: the levels play chimes";
    prefs().setInt("LevelNo", 5);
    openLevel(content::LevelMode::Hill, 5);
    frames(1);
    const auto& hud = *rt.findObjectOf<game::INGameUIManager>();
    ASSERT_TRUE(hud.audioSource_Obj);
    const engine::AudioSource& voice = *hud.audioSource_Obj;
    ASSERT_TRUE(voice.clip);
    EXPECT_EQ(voice.clip->name, "Objective5");
    EXPECT_EQ(voice.clip->sampleRate, 16000);
    // "Transport passengers to destination within a specified time frame." takes seconds to
    // say; the chime would be over after 0.75 s.
    step(1.5);
    EXPECT_TRUE(voice.isPlaying());
}

}  // namespace
}  // namespace level_test
