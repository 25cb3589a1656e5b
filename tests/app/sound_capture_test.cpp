// The game's mix as a player hears it, rendered through OpenAL's loopback device and judged from
// the samples: a City run (start, accelerate, cruise with the horn, brake, win) and a crash, the
// menu, every clip of the game played alone, a pause and a stop in the middle of a loud clip, and
// the volume sliders at their minimum. With SOUND_WAV_DIR set, the mix of each part is also written
// there as a WAV file (tools/sound-check.sh makes spectrograms of them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/sound.h"
#include "content/autopilot.h"
#include "content/level_scene.h"
#include "content/level_sounds.h"
#include "content/sound_synth.h"
#include "content/spoken_objectives.h"
#include "engine/collider.h"
#include "services/rail/locomotive.h"
#include "support/headless_game.h"

namespace {

constexpr int kRate = app::Sound::kCaptureRate;
// The largest jump from one sample to the next allowed where a clip starts, pauses or stops.
constexpr float kMaxStep = 0.05f;

// A stretch of the captured stereo mix, by frame index.
struct Span {
    std::size_t from = 0, to = 0;
};

double rmsDb(const std::vector<float>& mix, Span s) {
    double sum = 0.0;
    for (std::size_t i = 2 * s.from; i < 2 * s.to && i < mix.size(); ++i) sum += mix[i] * mix[i];
    const double n = static_cast<double>(2 * (s.to - s.from));
    return n > 0 && sum > 0 ? 10.0 * std::log10(sum / n) : -200.0;
}

float peak(const std::vector<float>& mix, Span s = {0, ~std::size_t{0} / 4}) {
    float p = 0.0f;
    for (std::size_t i = 2 * s.from; i < 2 * s.to && i < mix.size(); ++i)
        p = std::max(p, std::abs(mix[i]));
    return p;
}

// The largest step in the stretch, in either channel: how far a sample lies off the line
// through the two before it. A waveform of the game's tones bends far less than this from one
// sample to the next; a cut or a jump in gain shows as the size of the jump.
float largestStep(const std::vector<float>& mix, Span s) {
    float most = 0.0f;
    for (std::size_t f = std::max<std::size_t>(s.from, 2); f < s.to && 2 * f + 1 < mix.size(); ++f)
        for (std::size_t c = 0; c < 2; ++c)
            most = std::max(most, std::abs(mix[2 * f + c] - 2.0f * mix[2 * (f - 1) + c] +
                                           mix[2 * (f - 2) + c]));
    return most;
}

// Power near `hz` (a Goertzel filter over the left channel), against a full-scale tone.
double tonePower(const std::vector<float>& mix, Span s, double hz) {
    const double w = 2.0 * std::acos(-1.0) * hz / kRate;
    const double k = 2.0 * std::cos(w);
    double a = 0.0, b = 0.0;
    for (std::size_t f = s.from; f < s.to && 2 * f < mix.size(); ++f) {
        const double next = mix[2 * f] + k * a - b;
        b = a;
        a = next;
    }
    const double n = static_cast<double>(s.to - s.from);
    return (a * a + b * b - k * a * b) * 4.0 / (n * n);
}

// The squeal's band, where its main partial wavers round 1760 Hz with the speed, in dB.
double squealDb(const std::vector<float>& mix, Span s) {
    double sum = 0.0;
    for (double hz = 1500.0; hz <= 2050.0; hz += 2.0) sum += tonePower(mix, s, hz);
    return sum > 0 ? 10.0 * std::log10(sum) : -200.0;
}

class SoundCapture : public support::GameTest {
  protected:
    struct Moment {
        std::size_t frame;  // of the mix
        float kmh;
    };
    std::string wavDir = std::getenv("SOUND_WAV_DIR") ? std::getenv("SOUND_WAV_DIR") : "";
    std::unique_ptr<app::Sound> sound;
    std::vector<Moment> moments;

    void SetUp() override {
        sound = std::make_unique<app::Sound>(game.log(), app::Sound::Capture{});
        if (!sound->available()) GTEST_SKIP() << "OpenAL cannot render offline here";
        game.store().values()["PrivacyPolicySet"] = 1;
    }
    const std::vector<float>& mix() const { return sound->captured(); }
    std::size_t now() const { return mix().size() / 2; }
    void frame() {
        game.frames(1);
        sound->update(game.rt());
        const rail::Locomotive* loco = locomotive();
        moments.push_back({now(), loco ? loco->speedKmh() : 0.0f});
    }
    void play(double seconds) {
        for (double t = 0; t < seconds; t += support::HeadlessGame::kFrame) frame();
    }
    template <class F>
    bool until(F&& done, double limit) {
        for (double t = 0; t < limit; t += support::HeadlessGame::kFrame) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    rail::Locomotive* locomotive() {
        engine::SceneObject* o = game.rt().findWithTag("TrainEngine");
        return o ? o->get<rail::Locomotive>() : nullptr;
    }
    bool shown(std::string_view name) const {
        engine::SceneObject* o = game.object(name);
        return o && o->activeInHierarchy();
    }
    void openLevel(int index, bool launch = true) {
        game.store().values()["MoodName"] = 0;
        game.store().values()["LevelNo"] = index;
        if (launch) game.launch();
        game.prefs().setInt("LevelNo", index);
        game.rt().scenes().load(content::levelSceneName(content::LevelMode::City, index));
    }
    void save(const std::string& name, Span s) const {
        if (wavDir.empty()) return;
        const std::vector<float> part(mix().begin() + static_cast<long>(2 * s.from),
                                      mix().begin() + static_cast<long>(2 * std::min(s.to, now())));
        EXPECT_TRUE(app::writeWavFile(wavDir + "/" + name + ".wav", part, 2, kRate));
    }
    static Span seconds(std::size_t at, double before, double after) {
        const auto b = static_cast<std::size_t>(before * kRate);
        return {at > b ? at - b : 0, at + static_cast<std::size_t>(after * kRate)};
    }
    // Half a second of braking from above `kmh`, taken a second after the braking began (the
    // speed falls by more than 1.5 km/h in that second).
    std::optional<Span> brakingFrom(float kmh) const {
        for (std::size_t i = 0; i + 60 < moments.size(); ++i)
            if (moments[i].kmh > kmh && moments[i + 60].kmh < moments[i].kmh - 1.5f)
                return Span{moments[i + 60].frame, moments[i + 60].frame + kRate / 2};
        return std::nullopt;
    }
    // The stretch of the mix while `pick` held for a whole half second.
    template <class Pick>
    std::vector<Span> windows(Pick&& pick) const {
        std::vector<Span> out;
        const std::size_t width = kRate / 2;
        for (std::size_t i = 0; i < moments.size();) {
            std::size_t j = i;
            while (j < moments.size() && pick(moments[j])) ++j;
            if (j > i && moments[j - 1].frame - moments[i].frame >= width)
                out.push_back({moments[i].frame, moments[i].frame + width});
            i = j + 1;
        }
        return out;
    }
};

TEST_F(SoundCapture, ACityRunSoundsItsSpeedAndBrakesAndNeverClips) {
    game.rt().install<content::Autopilot>(game.rt());
    openLevel(0);
    const std::size_t start = now();
    // The horn at speed, over the engine and the wheels.
    ASSERT_TRUE(until([&] { return locomotive() && locomotive()->speedKmh() > 45; }, 200.0));
    const std::size_t horn = now();
    game.rt().input().setKey(engine::Key::H, true);
    frame();
    game.rt().input().setKey(engine::Key::H, false);
    ASSERT_TRUE(until([&] { return shown("WinPanel"); }, 400.0)) << "the autopilot won no run";
    const std::size_t won = now();
    play(2.0);

    EXPECT_LT(peak(mix()), 0.99f);
    // The engine and the wheels grow louder with the speed: a half second at walking pace
    // against one at cruising speed, each taken once the objective's voice is over.
    const auto afterVoice = [&](const Moment& m) { return m.frame > start + 6 * kRate; };
    // Both before the train brakes, and neither while the horn sounds.
    const auto slow =
        windows([&](const Moment& m) { return afterVoice(m) && m.kmh > 5 && m.kmh < 25; });
    const auto fast =
        windows([&](const Moment& m) { return m.frame > horn + 2 * kRate && m.kmh > 45; });
    ASSERT_FALSE(slow.empty());
    ASSERT_FALSE(fast.empty());
    const Span walking = slow.front(), cruising = fast.front();
    EXPECT_GT(rmsDb(mix(), cruising), rmsDb(mix(), walking) + 3.0);
    // Braking from speed squeals; cruising does not.
    const std::optional<Span> braking = brakingFrom(40.0f);
    ASSERT_TRUE(braking);
    EXPECT_GT(squealDb(mix(), *braking), squealDb(mix(), cruising) + 10.0);

    save("level_start", {start, start + 6 * kRate});
    save("at_speed", seconds(cruising.from, 0.0, 5.0));
    save("braking", seconds(braking->from, 0.5, 6.0));
    save("win", seconds(won, 4.0, 1.0));  // the jingle plays 2.5 s before the panel
    std::printf(
        "City run: walking pace %.1f dBFS, cruise %.1f dBFS, squeal braking %.1f dB / "
        "cruising %.1f dB, peak %.2f\n",
        rmsDb(mix(), walking), rmsDb(mix(), cruising), squealDb(mix(), *braking),
        squealDb(mix(), cruising), peak(mix()));
}

TEST_F(SoundCapture, ACrashSoundsAndNeverClips) {
    openLevel(0);
    game.rt().input().setKey(engine::Key::W, true);
    ASSERT_TRUE(until([&] { return locomotive() && locomotive()->speedKmh() > 40; }, 120.0));
    const std::size_t before = now();
    engine::SceneObject& rocks = game.rt().createObject("RocksTest");
    rocks.tag = "Hurdel";
    rocks.add<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, 2, 0}, .size = {2, 2, 2}, .isTrigger = true});
    rocks.transform().setPosition(locomotive()->object().transform().position());
    ASSERT_TRUE(until([&] { return shown("WaterFall"); }, 5.0));
    play(2.0);
    EXPECT_LT(peak(mix()), 0.99f);
    EXPECT_GT(rmsDb(mix(), {before, before + kRate / 2}),
              rmsDb(mix(), {before - kRate / 2, before}) + 3.0);
    save("crash", seconds(before, 1.0, 4.0));
}

// Every clip alone, from its first sample to its last: none starts or ends on a step.
TEST_F(SoundCapture, EveryClipStartsAndEndsWithoutAStep) {
    using content::synthClip;
    namespace synth = content::synth;
    const std::vector<std::shared_ptr<const engine::AudioClip>> clips = {
        synthClip("Coin", synth::coin()),
        synthClip("Win", synth::win()),
        synthClip("Click", synth::click()),
        content::hornClip(),
        synthClip("Crash", synth::crash()),
        synthClip("Lose", synth::lose()),
        synthClip("DoorChime", synth::doorChime()),
        content::objectiveVoiceOver(0),
        content::objectiveVoiceOver(7),
        content::platformAnnouncement()};
    // Plays its source from inside a frame, as the game's components do.
    struct Player : engine::Behaviour {
        engine::AudioSource* source = nullptr;
        void onFrame() override {
            if (source) source->play();
            source = nullptr;
        }
    };
    engine::SceneObject& alone = game.rt().createObject("Alone");
    auto& source = alone.add<engine::AudioSource>();
    auto& player = alone.add<Player>();
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        play(0.1);
        const std::size_t from = now();
        source.clip = clip;
        player.source = &source;
        until([&] { return !source.isPlaying(); }, 30.0);
        play(0.2);
        const std::size_t to = now();
        // The first and last sounding 2 ms of the clip, where a cut would show.
        std::size_t first = from, last = to;
        while (first < to && std::abs(mix()[2 * first]) < 1e-4f) ++first;
        while (last > first && std::abs(mix()[2 * (last - 1)]) < 1e-4f) --last;
        ASSERT_LT(first, last) << "the clip made no sound";
        EXPECT_LT(largestStep(mix(), {first > 2 ? first - 2 : 0, first + kRate / 500}), kMaxStep);
        EXPECT_LT(largestStep(mix(), {last - kRate / 500, last + 2}), kMaxStep);
        // It is heard from its first sample, at the start of the frame after its play.
        EXPECT_LT(first - from, static_cast<std::size_t>(kRate / 1000));
    }
}

// A loud horn paused in mid-blast (as a level's pause holds every source), resumed, and then
// stopped: each change fades, and the resume carries on where the pause left it.
TEST_F(SoundCapture, PauseResumesWhereItWasAndStopFades) {
    engine::Runtime& rt = game.rt();
    auto& horn = rt.createObject("Horn").add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = content::hornClip(), .loop = true});
    horn.play();
    play(0.5);
    const std::size_t paused = now();
    horn.setEnabled(false);
    play(0.5);
    EXPECT_LT(largestStep(mix(), {paused, now()}), kMaxStep);
    EXPECT_LT(peak(mix(), {paused + kRate / 10, now()}), 1e-4f);  // silent while paused
    const std::size_t resumed = now();
    horn.setEnabled(true);
    play(0.5);
    EXPECT_LT(largestStep(mix(), {resumed, resumed + kRate / 10}), kMaxStep);
    EXPECT_GT(rmsDb(mix(), {resumed + kRate / 10, now()}), -30.0);
    // Half a second before the pause and half a second after it: the pause took no time.
    EXPECT_NEAR(horn.time(), 1.0f, 0.05f);
    const std::size_t stopped = now();
    horn.stop();
    play(0.3);
    EXPECT_LT(largestStep(mix(), {stopped, now()}), kMaxStep);
    EXPECT_LT(peak(mix(), {stopped + kRate / 10, now()}), 1e-4f);
}

// The menu's music and the boarding scene, then the sliders: MUSIC at its minimum silences the
// music and SOUND at its minimum silences a level's effects, each leaving the other group as it
// was.
TEST_F(SoundCapture, SlidersAtTheirMinimumSilenceTheirGroups) {
    game.launch();
    game.step(0.5);
    game.finishLoading();
    play(3.0);
    const std::size_t menu = now();
    EXPECT_GT(rmsDb(mix(), {menu - 2 * kRate, menu}), -35.0);  // the music is heard
    save("menu", {menu - 3 * kRate, menu});
    // The boarding scene: the music under the door chime and the announcement, about as loud
    // as the menu.
    game.rt().scenes().load("TimeLineScean");
    play(6.0);
    const std::size_t boarding = now();
    save("boarding", {boarding - 6 * kRate, boarding});
    EXPECT_NEAR(rmsDb(mix(), {boarding - 6 * kRate, boarding}),
                rmsDb(mix(), {menu - 3 * kRate, menu}), 6.0);
    game.rt().scenes().load("MainScean");
    play(1.0);
    engine::AudioMixer& mixer = game.rt().audio().mixer();
    mixer.setFloat("MusicMixer", -80.0f);
    play(1.0);
    EXPECT_LT(peak(mix(), {now() - kRate / 2, now()}), 1e-4f);
    mixer.setFloat("MusicMixer", 0.0f);

    mixer.setFloat("SoundMixer", -80.0f);
    game.rt().input().setKey(engine::Key::W, true);
    openLevel(0, false);
    play(8.0);  // the voice-over, the engine, the wheels and the horn
    game.rt().input().setKey(engine::Key::H, true);
    play(1.0);
    EXPECT_LT(peak(mix(), {now() - 8 * kRate, now()}), 1e-4f);
    mixer.setFloat("SoundMixer", 0.0f);
    play(1.0);
    EXPECT_GT(rmsDb(mix(), {now() - kRate / 2, now()}), -40.0);
}

}  // namespace
