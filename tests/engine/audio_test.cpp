// Audio sources, the mixer and the module's record, driven through runtime frames: what was
// played, what sounds now and how loud.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/runtime.h"

namespace {

// Builds constant-level clips in memory and follows each play through the source's own time, the
// list of sounding voices and the record of what was played. At 1000 samples a second a length
// maps straight to a sample count, so 0.5 s is 500 samples. The fixture tests move time on in
// frames of 0.1 s, while the mixer tests change a parameter and read the gain back without running
// a frame. The record keeps a play after its voice has gone.
std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * 1000.0f), 0.25f);
    return c;
}

class AudioTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Declaration order matters: the speaker is made from the runtime above it, and the source
    // from the speaker.
    engine::SceneObject& speaker = rt.createObject("Speaker");
    engine::AudioSource& source =
        speaker.add<engine::AudioSource>(engine::AudioSourceDef{.clip = clip("click", 0.5f)});

    // A frame of 0.1 s stays under the clock's limit of a quarter second, so n frames move a
    // source by the full n x 0.1 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(0.1f);
    }
};

TEST_F(AudioTest, PlayIsRecordedAndSoundsUntilTheClipEnds) {
    source.play();
    ASSERT_EQ(rt.audio().played().size(), 1u);
    EXPECT_EQ(rt.audio().played()[0].clip, "click");
    EXPECT_EQ(rt.audio().played()[0].source, "Speaker");
    frames(2);
    ASSERT_EQ(rt.audio().voices().size(), 1u);
    EXPECT_NEAR(rt.audio().voices()[0].position, 0.2f, 1e-4f);
    EXPECT_TRUE(source.isPlaying());
    // Two frames and three more make 0.5 s, the whole clip: reaching the end exactly already
    // counts as finished.
    frames(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(rt.audio().voices().empty());
}

TEST_F(AudioTest, LoopingClipWrapsAround) {
    source.loop = true;
    source.play();
    // 0.7 s into a clip of 0.5 s leaves 0.2 s: the remainder carries over, where a restart from
    // zero would lose it.
    frames(7);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, StopEndsAndPlayStartsOver) {
    source.play();
    frames(2);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(rt.audio().voices().empty());
    frames(1);
    source.play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(rt.audio().played().size(), 2u);
}

TEST_F(AudioTest, DisabledSourceIsSilentAndResumesWhereItWas) {
    source.play();
    frames(2);
    // Disabling silences the voice but keeps the play pending, so isPlaying() stays true. The ten
    // frames last twice the clip's length, so a source that went on counting while disabled would
    // have ended.
    source.setEnabled(false);
    EXPECT_TRUE(rt.audio().voices().empty());
    frames(10);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(true);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    frames(1);
    EXPECT_NEAR(rt.audio().voices().at(0).position, 0.3f, 1e-4f);
}

TEST_F(AudioTest, ToggledEveryPausedFrameItStandsStill) {
    // The level's pause: each frame, every source is enabled and disabled again.
    struct Pauser : engine::Behaviour {
        engine::AudioSource* target = nullptr;
        void onFrame() override {
            target->setEnabled(true);
            target->setEnabled(false);
        }
    };
    source.play();
    frames(1);
    // Added after the source on the same object, so it runs second. Only the first of its ten
    // frames moves the clip, from 0.1 s to 0.2 s; the brief enabling in the others must neither
    // advance nor restart it.
    speaker.add<Pauser>().target = &source;
    frames(10);
    // The first frame of the pause still played: the source ran before it was disabled.
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    EXPECT_TRUE(rt.audio().voices().empty());
}

// A clip played from a callback is heard from its first sample at the end of that frame, whether
// the source's own callback ran before or after the one that played it.
TEST_F(AudioTest, PlayedDuringAFrameStartsAtZeroInThatFrame) {
    struct Player : engine::Behaviour {
        engine::AudioSource* target = nullptr;
        // Limits the player to one play: another in the second frame would put the time back to
        // zero, where the test expects 0.1 s.
        bool done = false;
        void onFrame() override {
            if (!done) target->play();
            done = true;
        }
    };
    for (const bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst);
        engine::SceneObject& o = rt.createObject("Ordered");
        // Behaviours on one object run in the order they were added, so adding the player before
        // or after the source gives both callback orders. With the player first, the source's own
        // turn comes later in the same frame and must not count that frame's 0.1 s.
        auto* player = playerFirst ? &o.add<Player>() : nullptr;
        auto& s = o.add<engine::AudioSource>(engine::AudioSourceDef{.clip = clip("click", 0.5f)});
        if (!player) player = &o.add<Player>();
        player->target = &s;
        frames(1);
        ASSERT_TRUE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.0f);
        frames(1);
        EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
        rt.destroy(o);
    }
}

TEST_F(AudioTest, PitchScalesThePlaybackRate) {
    struct Case {
        float pitch, after3Frames;
    };
    // Three frames last 0.3 s, so pitch 0.5 gives 0.15 s. Pitch 0 is raised to the minimum, 100 is
    // held to 4, and a NaN plays at normal speed.
    for (const Case c : {Case{1.0f, 0.3f}, Case{0.5f, 0.15f}, Case{1.5f, 0.45f},
                         Case{0.0f, 0.3f * engine::AudioSource::kMinPitch},
                         Case{100.0f, 0.2f},  // 4 x 0.3 s = 1.2 s into a 0.5 s loop
                         Case{std::nanf(""), 0.3f}}) {
        SCOPED_TRACE(c.pitch);
        source.loop = true;
        source.pitch = c.pitch;
        // The source still loops from the case before; play() takes it back to zero, so the cases
        // do not add up.
        source.play();
        frames(3);
        EXPECT_NEAR(source.time(), c.after3Frames, 1e-4f);
        ASSERT_EQ(rt.audio().voices().size(), 1u);
        // The voice carries the pitch after limiting, not the raw field, which may be NaN.
        EXPECT_EQ(rt.audio().voices()[0].pitch, source.effectivePitch());
    }
}

TEST_F(AudioTest, PlaysOnRealTimeWhileTheGameStandsStill) {
    // At scale 0 game time gains nothing, so the 0.3 s can only come from unscaled time.
    rt.clock().setScale(0.0f);
    source.play();
    frames(3);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
}

TEST_F(AudioTest, PlayWithoutAClipIsLoggedAndPlaysNothing) {
    source.clip = nullptr;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(rt.audio().played().empty());
    EXPECT_TRUE(rt.log().mentions("has no clip"));
}

TEST_F(AudioTest, PlayOnCreateStartsOnce) {
    auto& music = rt.createObject("Music").add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = clip("theme", 5.0f), .loop = true, .playOnCreate = true});
    // Already playing when add() returns, with no frame run. Enabling it again later resumes that
    // play and adds no second record.
    EXPECT_TRUE(music.isPlaying());
    music.setEnabled(false);
    music.setEnabled(true);
    EXPECT_EQ(rt.audio().played().size(), 1u);
}

TEST_F(AudioTest, DestroyedSourceLeavesTheVoices) {
    source.play();
    rt.destroy(speaker);
    // The voice goes at once, not at the next frame. The fixture's speaker and source references
    // must not be used after this.
    EXPECT_TRUE(rt.audio().voices().empty());
    frames(1);
    EXPECT_TRUE(rt.audio().voices().empty());
}

TEST(AudioMixer, GroupGainFollowsItsParameterInDecibels) {
    engine::Runtime rt;
    engine::AudioMixer& mixer = rt.audio().mixer();
    mixer.expose("MusicMixer", 0.0f);
    mixer.addGroup("Music", "MusicMixer");
    auto& source = rt.createObject("Music").add<engine::AudioSource>(engine::AudioSourceDef{
        .clip = clip("theme", 1.0f), .volume = 0.5f, .outputGroup = "Music"});
    source.play();

    struct Case {
        float dB, gain;
    };
    // The gain is the source's volume times 10^(dB/20): at -20 dB, 0.5 x 0.1 = 0.05, and at 6 dB
    // about 0.5 x 1.995. Each new value shows in the voice already sounding, without another play.
    for (const Case c : {Case{0, 0.5f}, Case{-20, 0.05f}, Case{6, 0.5f * std::pow(10.f, 0.3f)},
                         Case{-80, 0}, Case{-200, 0}}) {
        SCOPED_TRACE(c.dB);
        EXPECT_TRUE(mixer.setFloat("MusicMixer", c.dB));
        EXPECT_NEAR(rt.audio().voices().at(0).gain, c.gain, 1e-4f);
    }
    EXPECT_EQ(mixer.getFloat("MusicMixer"), -80.0f);  // clamped to silence
}

TEST(AudioMixer, UnknownParameterOrBadValueChangesNothing) {
    engine::Runtime rt;
    engine::AudioMixer& mixer = rt.audio().mixer();
    mixer.expose("SoundMixer", -10.0f);
    // The misspelt name is deliberate: an unknown parameter is refused and logged, not created, so
    // reading it back gives nullopt.
    EXPECT_FALSE(mixer.setFloat("SoundMixr", 0.0f));
    EXPECT_FALSE(mixer.setFloat("SoundMixer", std::nanf("")));
    EXPECT_EQ(mixer.getFloat("SoundMixer"), -10.0f);
    EXPECT_EQ(mixer.getFloat("SoundMixr"), std::nullopt);
    EXPECT_TRUE(rt.log().mentions("\"SoundMixr\""));
    // An unknown group has a gain of 1, the factor that leaves a volume unchanged.
    EXPECT_EQ(mixer.groupGain("NoSuchGroup"), 1.0f);
}

}  // namespace
