// Escape in the menu, as a player on a keyboard (or a phone's back key) uses it: it closes the
// popup on top, and with none open steps back through the panels, ending at the exit question.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input.h"
#include "menu_driver.h"

namespace menu_test {
namespace {

class MenuKeysTest : public MenuTest {
  protected:
    void escape() {
        engine::Input& input = game.rt().input();
        input.setKey(engine::Key::Escape, true);
        game.frames(1);
        input.setKey(engine::Key::Escape, false);
        game.frames(1);
    }
    bool mrecShown() {
        std::vector<ads_sdk::ViewInfo> views;
        ads().views(views);
        return std::any_of(views.begin(), views.end(), [](const ads_sdk::ViewInfo& v) {
            return v.format == ads_sdk::Format::Banner && v.rect.y > 0;
        });
    }
};

TEST_F(MenuKeysTest, EscapeOnTheStartPanelAsksToLeaveAndEscapeAgainStays) {
    openMenu();
    escape();
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    game.step(1.0);
    EXPECT_TRUE(mrecShown());
    escape();
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_TRUE(shown("Canvas/StartPanel"));
    game.step(1.0);
    EXPECT_FALSE(mrecShown()) << "closing the question by key hides its ad as its button does";
    EXPECT_EQ(game.rt().app().quit, false);
}

TEST_F(MenuKeysTest, EscapeStepsBackThroughThePanels) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    tap("Canvas/ModePanel/CityButton");
    ASSERT_TRUE(shown("Canvas/CityLevelsPanel"));
    for (const char* panel : {"Canvas/ModePanel", "Canvas/GaragePanel", "Canvas/StartPanel"}) {
        escape();
        game.finishLoading();
        EXPECT_TRUE(shown(panel)) << panel;
    }
    EXPECT_EQ(menu().Panel_No, 0);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

// Each popup opened from the start panel goes with one press, and the panel under it stays.
TEST_F(MenuKeysTest, EscapeClosesTheOpenPopupOnly) {
    const struct {
        const char* opener;
        const char* popup;
    } cases[] = {
        {"Canvas/StartPanel/SettingsButton", "Canvas/SettingPanel"},
        {"Canvas/StartPanel/SpinButton", "Canvas/WheelPanel"},
        {"Canvas/StartPanel/BonusButton", "Canvas/RewardBarPanel"},
    };
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        tap(c.opener);
        ASSERT_TRUE(shown(c.popup));
        escape();
        EXPECT_FALSE(shown(c.popup));
        EXPECT_FALSE(shown("Canvas/ExitPanel"));
        EXPECT_TRUE(shown("Canvas/StartPanel"));
        if (ads().onScreen()) ads().closeEarly();  // leaving the settings may bring an interstitial
        game.frames(2);
    }
    game.step(1.0);
    EXPECT_FALSE(mrecShown());
}

TEST_F(MenuKeysTest, EscapeClosesTheDailyCalendarFirst) {
    openMenu({.closeCalendar = false});
    ASSERT_NE(calendarPopup(), nullptr);
    escape();
    EXPECT_EQ(calendarPopup(), nullptr);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

TEST_F(MenuKeysTest, EscapeSkipsTheTutorialOfAFreshPlayer) {
    openMenu({.tutorialPassed = false});
    ASSERT_TRUE(shown("TutorialCanvas/Tutorial"));
    escape();
    EXPECT_FALSE(shown("TutorialCanvas/Tutorial"));
    EXPECT_EQ(game.prefs().getInt("Tutorial"), 1);
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

}  // namespace
}  // namespace menu_test
