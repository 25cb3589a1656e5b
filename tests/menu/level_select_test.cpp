// The menu's panel chain, the level lists with their locks, the advertisement unlock lists,
// the Hill mode, the exit question and the level start, driven through the menu's buttons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui.h"
#include "menu/MissionSelect.h"
#include "menu/StageManager.h"
#include "menu_driver.h"

namespace menu_test {
namespace {

// Checks what the menu shows and stores by setting keys in the store, opening the menu, tapping
// its objects by path and then reading panels, keys and log lines back. The store is the link
// between the parts: the locks, the advertisement lists and the Hill mode are set up from keys
// such as OwnLevel, UnlockLvlNumber and UnlockHillMode. Keys that the opening itself reads have to
// be set before openMenu, while the locks also follow changes made later. Where a tap cannot reach
// a case, the tests call the menu or the ad controller directly.
constexpr const char* kCityLevels = "Canvas/CityLevelsPanel/LevelScroll/Content/Levels";
constexpr const char* kHillLevels = "Canvas/HillLevelsPanel/LevelScroll/Content/Levels";
constexpr const char* kCityAds = "Canvas/CityLevelsPanel/LevelScroll/Content/AdButtons";
constexpr const char* kHillAds = "Canvas/HillLevelsPanel/LevelScroll/Content/AdButtons";

using LevelSelect = MenuTest;

// Entries count from 0 while their labels count from 1, so entry 0 is the tile that reads "LEVEL
// 1".
std::string entry(const char* list, int k) {
    return fmt::format("{}/Level{}", list, k);
}
std::string adEntry(const char* list, int k, const char* child) {
    return fmt::format("{}/AdEntry{}/{}", list, k, child);
}

TEST_F(LevelSelect, PlayOpensTheGarage) {
    openMenu();
    EXPECT_TRUE(shown("Canvas/StartPanel"));
    EXPECT_TRUE(game.log().contains("Play"));
    tap("Canvas/StartPanel/PlayButton");
    EXPECT_EQ(menu().Panel_No, 1);
    EXPECT_TRUE(shown("Canvas/GaragePanel"));
    EXPECT_FALSE(shown("Canvas/StartPanel"));
}

TEST_F(LevelSelect, FirstFrameAsksForTheTopBannerAfterItsSetUp) {
    openMenu();
    bool topBanner = false;
    // Opening the menu may ask for several ads, so the whole list is searched for a top banner and
    // its place in the order does not matter.
    for (const ads_sdk::Request& r : ads().requests())
        topBanner = topBanner ||
                    (r.format == ads_sdk::Format::Banner && r.position == ads_sdk::AdPosition::Top);
    EXPECT_TRUE(topBanner);
    EXPECT_EQ(menu().Panel_No, 0);
    EXPECT_EQ(game.log().count("Play"), 1u);
}

TEST_F(LevelSelect, EveryLevelTileAndBothModeTilesShowAPictureOfTheirOwn) {
    openMenu();
    // Holds the addresses of the pictures, so two tiles sharing one picture would count once and
    // leave the set below 20, which is two lists of ten.
    std::set<const engine::Picture*> seen;
    auto pictureOf = [&](const std::string& path) {
        const auto& picture = at(path).get<engine::Image>()->picture;
        EXPECT_TRUE(picture) << path;
        return picture.get();
    };
    for (const char* list : {kCityLevels, kHillLevels})
        for (int k = 0; k < 10; ++k) seen.insert(pictureOf(entry(list, k) + "/Picture"));
    EXPECT_EQ(seen.size(), 20u);
    for (const char* mode : {"CityButton", "HillButton"}) {
        const std::string path = fmt::format("Canvas/ModePanel/{}/Picture", mode);
        pictureOf(path);
        // The picture is a child of the button's tile, and it is expected to stay out of pointer
        // hits.
        EXPECT_FALSE(at(path).get<engine::Image>()->raycastTarget);
    }
}

// A level's best stop shows under its tile's picture once it has one, each level its own.
TEST_F(LevelSelect, LevelTilesShowTheirBestStop) {
    // The stored best stop is in tenths of a metre: 14 reads as 1.4 m and 3 as 0.3 m.
    game.prefs().setInt("BestStopCity0", 14);
    game.prefs().setInt("BestStopHill2", 3);
    openMenu();
    EXPECT_EQ(text(entry(kCityLevels, 0) + "/BestStop"), "Best 1.4 m");
    EXPECT_EQ(text(entry(kHillLevels, 2) + "/BestStop"), "Best 0.3 m");
    // Without a stored stop the tile has no BestStop child at all. Hill 0 and City 2 are the same
    // numbers in the other mode, so a key read for the wrong mode would show here.
    for (const auto& [list, k] : {std::pair{kCityLevels, 1}, {kHillLevels, 0}, {kCityLevels, 2}})
        EXPECT_EQ(at(entry(list, k)).child("BestStop"), nullptr) << list << " " << k;
}

TEST_F(LevelSelect, FreshInstallOpensLevelOneOfEachModeOnly) {
    openMenu();
    for (const char* list : {kCityLevels, kHillLevels}) {
        for (int k = 0; k < 10; ++k) {
            engine::SceneObject& tile = at(entry(list, k));
            EXPECT_EQ(text(entry(list, k) + "/Label"), fmt::format("LEVEL {}", k + 1));
            EXPECT_EQ(tile.get<engine::Button>()->interactable, k == 0) << list << " " << k;
            EXPECT_EQ(tile.child("Lock")->activeSelf(), k != 0) << list << " " << k;
        }
    }
    // Nothing in this test stores the key, so the menu itself must grant the first level when it
    // opens.
    EXPECT_EQ(game.prefs().getInt("OwnLevel0"), 1);
    for (const char* ads : {kCityAds, kHillAds}) {
        for (int k = 0; k < 10; ++k) {
            // The level panels are still hidden here, so the checks read the object's own flag;
            // shown() also needs the parents to be active and would be false for every entry.
            // Entry 0 carries the marker of the level reached and entry 1 the button for the next
            // one.
            EXPECT_EQ(at(adEntry(ads, k, "Train")).activeSelf(), k == 0) << ads << " " << k;
            EXPECT_EQ(at(adEntry(ads, k, "LevelADButton")).activeSelf(), k == 1) << ads << " " << k;
        }
    }
}

TEST_F(LevelSelect, LocksFollowTheStoreEveryFrameAndCoverEntriesAddedLater) {
    openMenu();
    // A level counts as open when its button takes taps and its lock is hidden; the two have to
    // change together.
    const auto open = [&](const std::string& path) {
        return at(path).get<engine::Button>()->interactable &&
               !at(path).child("Lock")->activeSelf();
    };
    game.prefs().setInt("OwnLevel3", 1);  // City and Hill share the key by default
    game.frames(1);
    EXPECT_TRUE(open(entry(kCityLevels, 3)));
    EXPECT_TRUE(open(entry(kHillLevels, 3)));
    // Taking the key back must lock the tile again within one frame, so a lock state remembered
    // from an earlier frame is not enough.
    game.prefs().setInt("OwnLevel3", 0);
    game.frames(1);
    EXPECT_FALSE(open(entry(kCityLevels, 3)));

    // An eleventh tile joins the list after the menu has set itself up. It opens only if the lock
    // refresh looks at the list's present children and not at a fixed ten.
    engine::SceneObject& extra = game.rt().createObject("Level10", &at(kCityLevels));
    extra.add<engine::Button>();
    game.rt().createObject("Lock", &extra);
    game.prefs().setInt("OwnLevel10", 1);
    game.frames(1);
    EXPECT_TRUE(open(entry(kCityLevels, 10)));
}

TEST_F(LevelSelect, ForwardAndBackThroughTheChainWithTheLevelMode) {
    // Stored before the menu opens, because the Hill button takes no taps until the mode is
    // unlocked.
    game.prefs().setInt("UnlockHillMode", 1);
    openMenu();
    // Each step back brings up the loading overlay; 1.5 seconds of game time let it pass before
    // the next tap.
    const auto waitForOverlay = [this] {
        EXPECT_TRUE(shown("LoadingCanvas/LoadingPanel"));
        game.step(1.5);
    };
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    EXPECT_EQ(menu().Panel_No, 2);
    EXPECT_EQ(game.prefs().getInt("MoodName"), 0);

    tap("Canvas/ModePanel/HillButton");
    // Panel numbers run 0 start, 1 garage, 2 mode, 3 City levels, 4 Hill levels. MoodName holds
    // the mode picked, 0 for City and 1 for Hill.
    EXPECT_EQ(menu().Panel_No, 4);
    EXPECT_TRUE(shown("Canvas/HillLevelsPanel"));
    EXPECT_EQ(game.prefs().getInt("MoodName"), 1);

    tap("Canvas/BackButton");
    // Both level panels lead back to the mode panel, so Back goes from 4 to 2 and not to 3.
    EXPECT_EQ(menu().Panel_No, 2);
    EXPECT_TRUE(shown("Canvas/ModePanel"));
    waitForOverlay();

    tap("Canvas/ModePanel/CityButton");
    EXPECT_EQ(menu().Panel_No, 3);
    EXPECT_EQ(game.prefs().getInt("MoodName"), 0);

    for (int expected : {2, 1, 0}) {
        tap("Canvas/BackButton");
        EXPECT_EQ(menu().Panel_No, expected);
        waitForOverlay();
    }
    EXPECT_TRUE(shown("Canvas/StartPanel"));
    // Arriving at the start panel by Back must not raise the exit question; that takes one more
    // press there.
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
}

TEST_F(LevelSelect, BackOnTheStartPanelAsksBeforeLeaving) {
    openMenu();
    // Drops the requests made while the menu opened, so the one checked below can only come from
    // the exit question.
    ads().clearRequests();
    tap("Canvas/BackButton");
    EXPECT_EQ(menu().Panel_No, 0);
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    EXPECT_FALSE(shown("LoadingCanvas/LoadingPanel"));
    ASSERT_FALSE(ads().requests().empty());
    EXPECT_EQ(ads().requests().back().position, ads_sdk::AdPosition::BottomLeft);

    tap("Canvas/ExitPanel/Card/NoButton");
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    // No must leave the game running, and the question has to open a second time before Yes sets
    // the quit flag.
    EXPECT_FALSE(game.rt().app().quit);

    tap("Canvas/BackButton");
    tap("Canvas/ExitPanel/Card/YesButton");
    EXPECT_TRUE(game.log().contains("Game Exit"));
    EXPECT_TRUE(game.rt().app().quit);
}

TEST_F(LevelSelect, AnUnlockedLevelStartsTheBoardingScene) {
    // Level 2 is owned while level 1 is not, which shows that each lock depends on its own key and
    // not on the levels before it.
    game.prefs().setInt("OwnLevel2", 1);
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    tap("Canvas/ModePanel/CityButton");
    tap(entry(kCityLevels, 1));  // locked: nothing happens
    // Asks whether the key exists, since a stored 0 would itself be a valid level number and could
    // not be told from a missing key by its value.
    EXPECT_FALSE(game.prefs().hasKey("LevelNo"));
    tap(entry(kCityLevels, 2));
    EXPECT_EQ(game.prefs().getInt("LevelNo"), 2);
    EXPECT_EQ(game.prefs().getInt("Mission"), 2);
    EXPECT_EQ(game.loading().requests().back(), "TimeLineScean");
}

TEST_F(LevelSelect, LevelUnlockedByAnAdMovesTheAdButtonOn) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    tap("Canvas/ModePanel/CityButton");
    tap(adEntry(kCityAds, 1, "LevelADButton"));
    // The tap stores the entry's number before the ad has been watched; the reward then opens the
    // level with that number.
    EXPECT_EQ(game.prefs().getInt("UnlockLvlNumber"), 1);
    watchAd();
    EXPECT_EQ(game.prefs().getInt("OwnLevel1"), 1);
    EXPECT_TRUE(shown("Canvas/RewardSuccess"));
    EXPECT_EQ(text("Canvas/RewardSuccess/Card/Message"), "You Unlock New Level");
    EXPECT_FALSE(at(adEntry(kCityAds, 1, "LevelADButton")).activeSelf());
    // One unlock moves three things: the level's key is set, its lock opens, and the ad button
    // passes from entry 1 to entry 2.
    EXPECT_TRUE(at(adEntry(kCityAds, 2, "LevelADButton")).activeSelf());
    EXPECT_TRUE(at(entry(kCityLevels, 1)).get<engine::Button>()->interactable);
    EXPECT_FALSE(at(entry(kCityLevels, 1)).child("Lock")->activeSelf());
}

TEST_F(LevelSelect, AdButtonManagerOnTheLastEntryOnlyHides) {
    openMenu();
    // On a fresh install this button is hidden, so it is switched on first to let the call have
    // something to hide. Entry 9 is the last of ten, so there is no entry 10 to pass the button
    // to.
    at(adEntry(kCityAds, 9, "LevelADButton")).setActive(true);
    menu().CityLvlAdButtonManager(9);
    EXPECT_FALSE(at(adEntry(kCityAds, 9, "LevelADButton")).activeSelf());
    EXPECT_TRUE(at(adEntry(kCityAds, 1, "LevelADButton")).activeSelf());
}

// A stored index n puts the marker on entry n and the ad button on entry n + 1. So 4 gives 4 and
// 5, 9 gives a marker with no button after it, and -1 gives no marker but a button on entry 0.
// From 10 up the list is left untouched.
TEST_F(LevelSelect, StoredAdListIndexSetsUpTheListOrLeavesIt) {
    struct Case {
        int stored;
        int train;     // entry whose "Train" shows; -1 none
        int adButton;  // entry whose "LevelADButton" shows; -1 none
        bool asBuilt;  // the list left as the scene builds it: every marker and button hidden
    };
    const Case cases[] = {
        {0, 0, 1, false},    {4, 4, 5, false},   {9, 9, -1, false},   {10, -1, -1, true},
        {250, -1, -1, true}, {-1, -1, 0, false}, {-7, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        game.relaunch();
        // Set between the relaunch and the opening, because the list is set up from this key when
        // the menu comes up.
        game.prefs().setInt("UnlockLvlNumber", c.stored);
        openMenu();
        EXPECT_TRUE(game.log().contains("Play"));
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(at(adEntry(kCityAds, k, "Train")).activeSelf(), k == c.train) << k;
            EXPECT_EQ(at(adEntry(kCityAds, k, "LevelADButton")).activeSelf(), k == c.adButton) << k;
        }
        // The log names a missing entry for the negative indexes only; 10 and 250 leave the list
        // alone without a message.
        EXPECT_EQ(game.log().mentions("has no entry"), !c.asBuilt && c.train < 0);
    }
}

TEST_F(LevelSelect, AdUnlockOfAStoredIndexPastTheListOpensTheLevelAndLeavesTheButtons) {
    game.prefs().setInt("UnlockLvlNumber", 12);
    openMenu();
    // There is no entry 12 to tap, so the pending flag is set by hand and the reward event raised
    // directly. The level's key is still written, although the list has only ten entries.
    menu().UnlockCityLVLBool = true;
    game::GoogleAdMobController::Instance->HandleUserEarnedReward();
    EXPECT_EQ(game.prefs().getInt("OwnLevel12"), 1);
    EXPECT_TRUE(game.log().mentions("ad list has no entry 12"));
}

TEST_F(LevelSelect, MissionRecordsThePickAndTheHighestPick) {
    game.prefs().setInt("LevelMaxNo", 5);
    openMenu();
    auto& lists = *game::MissionSelect::instance;
    // Called directly, so the locks play no part and level 3 is recorded although it is not owned.
    // The highest pick only grows: 3 leaves the stored 5 and 7 replaces it.
    lists.Mission(3);
    EXPECT_EQ(game.prefs().getInt("Mission"), 3);
    EXPECT_EQ(game.prefs().getInt("LevelMaxNo"), 5);
    EXPECT_TRUE(game.log().contains("Index3"));
    lists.Mission(7);
    EXPECT_EQ(game.prefs().getInt("LevelMaxNo"), 7);
    lists.Selected();
    EXPECT_EQ(game.prefs().getInt("Mission"), 0);  // the value read on the first frame
}

TEST_F(LevelSelect, HighlightShowsTheMarkerOfTheLastUnlockedEntry) {
    game.prefs().setInt("OwnLevel1", 1);
    openMenu();
    auto& lists = *game::MissionSelect::instance;
    lists.level();
    game.frames(1);
    // Levels 0 and 1 are owned, the first by the menu's own grant, so the last unlocked index is
    // 1.
    EXPECT_EQ(lists.iii, 1);
    EXPECT_TRUE(at(entry(kCityLevels, 1) + "/Highlight/Marker").activeSelf());
}

TEST_F(LevelSelect, HillModeForCoinsNeedsThePriceAndCostsNothing) {
    for (int balance : {1499, 1500}) {
        SCOPED_TRACE(balance);
        // Each balance starts from an empty store, and the coins are set before opening because
        // the buy button is decided from the balance at that time.
        freshInstall();
        game.prefs().setInt("CoinValue", balance);
        openMenu();
        tap("Canvas/StartPanel/PlayButton");
        tap("Canvas/GaragePanel/NextButton");
        EXPECT_EQ(text("Canvas/ModePanel/BuyModeButton/Price"), "1500");
        EXPECT_FALSE(at("Canvas/ModePanel/HillButton").get<engine::Button>()->interactable);
        tap("Canvas/ModePanel/BuyModeButton");
        EXPECT_EQ(game.prefs().getInt("UnlockHillMode"), balance >= 1500 ? 1 : 0);
        EXPECT_EQ(at("Canvas/ModePanel/HillButton").get<engine::Button>()->interactable,
                  balance >= 1500);
        // The price is only a threshold: 1499 is refused, 1500 unlocks the mode, and the balance
        // stays the same in both cases.
        EXPECT_EQ(coins(), balance);
    }
}

TEST_F(LevelSelect, HillModeBuyButtonIgnoresCoinsGainedWhileTheMenuIsOpen) {
    game.prefs().setInt("CoinValue", 1000);
    openMenu();
    game.prefs().setInt("CoinValue", 5000);
    game.frames(2);
    // The opening balance of 1000 is below the price of 1500, and the later 5000 does not enable
    // the button while this menu stays open.
    EXPECT_FALSE(at("Canvas/ModePanel/BuyModeButton").get<engine::Button>()->interactable);
}

TEST_F(LevelSelect, HillModeByAdRemovesItsAdButton) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    tap("Canvas/ModePanel/HillModeADButton");
    watchAd();
    EXPECT_EQ(game.prefs().getInt("UnlockHillMode"), 1);
    EXPECT_EQ(text("Canvas/RewardSuccess/Card/Message"), "You Unlock New Mode");
    EXPECT_FALSE(shown("Canvas/ModePanel/BuyModeButton"));
    // The ad button is gone from the scene altogether, while the buy button still exists and is
    // merely hidden.
    EXPECT_EQ(game.object("HillModeADButton"), nullptr);
    EXPECT_TRUE(at("Canvas/ModePanel/HillButton").get<engine::Button>()->interactable);
}

TEST_F(LevelSelect, StoredHillModeOpensTheModeFromTheFirstFrame) {
    game.prefs().setInt("UnlockHillMode", 1);
    openMenu();
    EXPECT_EQ(game.object("HillModeADButton"), nullptr);
    EXPECT_TRUE(at("Canvas/ModePanel/HillButton").get<engine::Button>()->interactable);
    // The mode panel is not open yet, so shown() would be false whatever the button's state; its
    // own flag tells whether it was hidden.
    EXPECT_FALSE(at("Canvas/ModePanel/BuyModeButton").activeSelf());
}

TEST_F(LevelSelect, StageManagerLoadsByBuildPositionWithoutTheLoadingScreen) {
    openMenu();
    auto& stages = game.rt().createObject("Stages").add<game::StageManager>();
    // A position past the scene list is ignored and the menu stays loaded.
    stages.LevelSet(99);
    game.frames(1);
    EXPECT_EQ(game.scene(), "MainScean");
    stages.LevelSet(2);
    game.frames(1);
    // The expected name comes from the scene list itself, so reordering the scenes does not break
    // the check.
    EXPECT_EQ(game.scene(), game.rt().scenes().nameAt(2));
    EXPECT_FALSE(game.loading().screen().shown);
}

}  // namespace
}  // namespace menu_test
