// The run's haptic moments: a crash and a win each give the phone one short pulse, however
// long the run goes on after them (a second obstacle, the panel's delay), and neither does
// with the sound set off in the menu.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "level/CollisionDetection.h"
#include "level_game.h"
#include "support/recording_haptics.h"

namespace level_test {
namespace {

class RunHaptics : public LevelGame {
  protected:
    std::vector<int> pulses;
    RunHaptics() { support::RecordingHaptics::install(rt, pulses); }
    // The menu's mixer with its SOUND slider at `soundDb`, as the menu leaves it.
    void setSound(float soundDb) {
        engine::AudioMixer& mixer = rt.audio().mixer();
        mixer.expose("SoundMixer", soundDb);
        mixer.addGroup("Sound", "SoundMixer");
    }
};

TEST_F(RunHaptics, CrashAndWinPulseOnceAndNotWithTheSoundOff) {
    const struct {
        const char* moment;
        std::function<void()> play;
    } moments[] = {
        {"crash",
         [this] {
             meet("Hurdel");
             step(0.5);
             meet("Hurdel");
             step(2.0);
             EXPECT_TRUE(shown("WaterFall"));
         }},
        {"win",
         [this] {
             park();
             until([&] { return prefs().getInt("LevelNo") != 4; });
             step(3.0);
             EXPECT_TRUE(shown("WinPanel"));
             rt.input().setKey(engine::Key::Space, false);
         }},
    };
    for (const auto& m : moments) {
        for (const float soundDb : {0.0f, engine::AudioMixer::kSilentDb}) {
            SCOPED_TRACE(testing::Message() << m.moment << " at " << soundDb << " dB");
            setSound(soundDb);
            prefs().setInt("MoodName", 0);
            prefs().setInt("LevelNo", 4);
            openLevel(content::LevelMode::City, 4);
            frames(2);
            pulses.clear();
            m.play();
            EXPECT_EQ(pulses.size(), soundDb > engine::AudioMixer::kSilentDb ? 1u : 0u);
        }
    }
}

}  // namespace
}  // namespace level_test
