// The settings card's privacy switch: it says the answer the player gave at the first launch,
// and each tap flips the stored answer.
#include "menu_driver.h"

namespace menu_test {
namespace {

class ConsentSetting : public MenuTest {};

TEST_F(ConsentSetting, SaysTheStoredAnswerAndEachTapFlipsIt) {
    game.prefs().setInt("PrivacyConsent", 0);
    openMenu();
    tap("Canvas/StartPanel/SettingsButton");
    const std::string consent = "Canvas/SettingPanel/Card/ConsentButton";
    EXPECT_EQ(text(consent + "/Text"), "DATA: DECLINED");
    tap(consent);
    EXPECT_EQ(game.prefs().getInt("PrivacyConsent"), 1);
    EXPECT_EQ(text(consent + "/Text"), "DATA: ACCEPTED");
    tap(consent);
    EXPECT_EQ(game.prefs().getInt("PrivacyConsent"), 0);
    EXPECT_EQ(text(consent + "/Text"), "DATA: DECLINED");
}

}  // namespace
}  // namespace menu_test
