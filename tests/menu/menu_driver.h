// The menu suites' additions to the headless game: the game opened on "MainScean" as a player
// reaches it (consent answered, start-up scene passed, loading screen gone, ads ready), with calls
// that act as the player does: tap a button through the UI input path, watch or close a
// rewarded ad through the ads SDK's QA surface, and read what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ads/GoogleAdMobController.h"
#include "engine/ui.h"
#include "menu/UIManager.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/progression_analytics/progression_analytics.h"
#include "support/headless_game.h"

namespace menu_test {

class MenuTest : public support::GameTest {
  protected:
    struct Open {
        bool tutorialPassed = true;  // else a fresh player's tutorial is up
        bool closeCalendar = true;   // the player closes the daily calendar of each launch
    };
    // Launches the game and runs until the menu is up with its ads loaded. Keys set in the
    // store beforehand stand for earlier play.
    void openMenu(Open open);
    void openMenu() { openMenu(Open{}); }
    // Ends this launch and opens the menu in the next one, on the same store.
    void reopenMenu(Open open);
    void reopenMenu() { reopenMenu(Open{}); }
    // Starts again from a fresh install (an empty store), not yet launched.
    void freshInstall() { game = support::HeadlessGame(); }
    // The daily calendar's popup, or null while it is closed.
    engine::SceneObject* calendarPopup() { return game.object("DailyCalendar"); }

    // The live object at that path: a root's name, then children ("Canvas/StartPanel").
    engine::SceneObject& at(std::string_view path);
    bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
    std::string text(std::string_view path);
    // A press and release at the centre of that object's rect, as a tap.
    void tap(std::string_view path);
    void tap(engine::SceneObject& object);

    // The player watches the rewarded ad now on screen to its end, or closes it early.
    void watchAd();
    void closeAd();

    game::UIManager& menu() { return *game::UIManager::Instace; }
    ads_sdk::AdsSdk& ads() { return game.ads(); }
    progression_analytics::ProgressionAnalytics& progression() { return game.progression(); }
    int coins() { return game.prefs().getInt("CoinValue"); }

  private:
    void waitForMenu(const Open& open);
    void waitForAd();
    void loadNextAd();
};

}  // namespace menu_test
