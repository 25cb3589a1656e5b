// The scenes' own sounds: the menu's music loops in the music group, the boarding scene plays
// the same music quieter under the door chime and then the platform announcement, in the sound
// group; each slider's parameter silences its own group only.
#include "content/scene_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "content/spoken_objectives.h"
#include "engine/audio.h"
#include "engine/runtime.h"

namespace {

class SceneSounds : public ::testing::Test {
  protected:
    engine::Runtime rt;
    SceneSounds() {
        engine::AudioMixer& mixer = rt.audio().mixer();
        mixer.expose("MusicMixer", 0.0f);
        mixer.expose("SoundMixer", 0.0f);
        mixer.addGroup("Music", "MusicMixer");
        mixer.addGroup("Sound", "SoundMixer");
    }
    void open(std::function<void(engine::Scene&)> build) {
        rt.scenes().add("Scene" + std::to_string(rt.scenes().count()), std::move(build));
        rt.scenes().load(rt.scenes().count() - 1);
        rt.frame(1.0f / 60.0f);
    }
    // The voice sounding that clip now, if any.
    std::optional<engine::Audio::Voice> voice(std::string_view clip) {
        for (const auto& v : rt.audio().voices())
            if (v.clip->name == clip) return v;
        return std::nullopt;
    }
};

TEST_F(SceneSounds, MenuMusicLoopsInTheMusicGroup) {
    open(content::addMenuMusic);
    const auto music = voice("MenuMusic");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->source->outputGroup, "Music");
    const float menuGain = music->gain;

    open(content::addBoardingSounds);
    const auto under = voice("MenuMusic");
    ASSERT_TRUE(under);
    EXPECT_LT(under->gain, 0.5f * menuGain);  // quietly under the boarding
}

TEST_F(SceneSounds, BoardingChimesThenAnnounces) {
    open(content::addBoardingSounds);
    ASSERT_TRUE(voice("DoorChime"));
    EXPECT_FALSE(voice("PlatformAnnouncement"));
    rt.advance(1.3, 1.0 / 60.0);
    const auto announcement = voice("PlatformAnnouncement");
    ASSERT_TRUE(announcement);
    EXPECT_EQ(announcement->source->outputGroup, "Sound");
    if (!content::packedAnnouncementVoices().empty()) {
        EXPECT_GT(announcement->clip->length(), 3.0f);  // the chime and a spoken sentence
    }
}

TEST_F(SceneSounds, EachSliderSilencesItsOwnGroupOnly) {
    open(content::addBoardingSounds);
    struct Case {
        const char* parameter;
        float musicGain, chimeGain;  // relative to 0 dB
    };
    const float music = voice("MenuMusic")->gain, chime = voice("DoorChime")->gain;
    for (const Case c : {Case{"MusicMixer", 0.0f, 1.0f}, Case{"SoundMixer", 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.parameter);
        rt.audio().mixer().setFloat(c.parameter, -80.0f);
        EXPECT_FLOAT_EQ(voice("MenuMusic")->gain, music * c.musicGain);
        EXPECT_FLOAT_EQ(voice("DoorChime")->gain, chime * c.chimeGain);
        rt.audio().mixer().setFloat(c.parameter, 0.0f);
    }
}

TEST(PlatformAnnouncement, TheChimeAloneWithoutASpokenLine) {
    const auto chimeOnly = content::platformAnnouncement({});
    EXPECT_EQ(chimeOnly->name, "PlatformAnnouncement");
    EXPECT_NEAR(chimeOnly->length(), 1.5f, 0.01f);
    const auto voices = content::packedAnnouncementVoices();
    if (voices.empty()) GTEST_SKIP() << "built without espeak-ng or sox";
    const auto spoken = content::platformAnnouncement();
    EXPECT_EQ(spoken->sampleRate, voices[0].sampleRate);
    EXPECT_GT(spoken->length(), chimeOnly->length() + 2.0f);
}

}  // namespace
