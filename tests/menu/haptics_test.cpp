// The menu's haptic moments: the lucky wheel coming to rest, a rewarded ad's coins, the
// multiplier bar's payout and a claimed calendar day each give one short pulse; with the
// settings' SOUND slider at its lowest none does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui_widgets.h"
#include "menu_driver.h"
#include "support/recording_haptics.h"

namespace menu_test {
namespace {

class MenuHaptics : public MenuTest {
  protected:
    std::vector<int> pulses;
    // The settings' SOUND slider pulled down to its lowest.
    void soundOff() {
        auto* slider = at("Canvas/SettingPanel/Card/SoundSlider").get<engine::Slider>();
        slider->setValue(slider->minValue());
    }
};

TEST_F(MenuHaptics, WheelStopAndEachRewardPulseOnceAndNotWithTheSoundOff) {
    const struct {
        const char* moment;
        bool calendar;  // played on the daily calendar, before it is closed
        std::function<void()> play;
    } moments[] = {
        {"wheel stop", false,
         [this] {
             tap("Canvas/StartPanel/SpinButton");
             tap("Canvas/WheelPanel/Card/SpinButton");
             game.step(4.0);  // a spin lasts about 3 s
         }},
        {"rewarded coins", false,
         [this] {
             tap("Canvas/StartPanel/FreeCoinsButton");
             watchAd();
             EXPECT_EQ(coins(), 300);
         }},
        {"multiplier bar", false,
         [this] {
             tap("Canvas/StartPanel/BonusButton");
             tap("Canvas/RewardBarPanel/Card/OldRewardBar/ClaimButton");
             watchAd();
             game.step(0.1);
             EXPECT_GT(coins(), 0);
         }},
        {"calendar day", true,
         [this] {
             tap("DailyCalendar/Layer/Card/ClaimButton");
             EXPECT_EQ(coins(), 100);
         }},
    };
    for (const auto& m : moments) {
        for (const bool sound : {true, false}) {
            SCOPED_TRACE(testing::Message() << m.moment << (sound ? "" : ", sound off"));
            freshInstall();
            support::RecordingHaptics::install(game.rt(), pulses);
            openMenu({.closeCalendar = !m.calendar});
            if (!sound) soundOff();
            pulses.clear();
            m.play();
            EXPECT_EQ(pulses.size(), sound ? 1u : 0u);
        }
    }
}

}  // namespace
}  // namespace menu_test
