// The garage: the catalog's owned state and ratings, buying with coins, opening a train by
// rewarded ads, choosing, the carousel, and the settings panel with its volume sliders.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "menu/MoveCameraToNext.h"
#include "menu_driver.h"

namespace menu_test {
namespace {

// The tests here tap buttons by their canvas path, then check what the player would see and what
// was stored. Train 0 is the one chosen on a fresh install; train 1 is the locked one most tests
// use, stored under the key "TrainOwned_Commuter", at 900 coins or two ads.
class Garage : public MenuTest {
  protected:
    void openGarage() {
        openMenu();
        tap("Canvas/StartPanel/PlayButton");
    }
    // Needs the garage open. One tap moves CurrentTrainIndex up by one, so the first call after
    // openGarage() lands on train 1.
    void nextTrain() { tap("Canvas/GaragePanel/NextTrain"); }
    // Gives the component itself, because a test must tell a button that is shown but refuses
    // presses from one that is hidden.
    engine::Button& buyButton() {
        return *at("Canvas/GaragePanel/BuyButton").get<engine::Button>();
    }
};

TEST_F(Garage, FirstTrainIsOwnedAndChosenOnAFreshInstall) {
    openGarage();
    EXPECT_TRUE(shown("Canvas/GaragePanel/SelectedBadge"));
    EXPECT_FALSE(shown("Canvas/GaragePanel/SelectButton"));
    EXPECT_FALSE(shown("Canvas/GaragePanel/BuyButton"));
    EXPECT_FALSE(shown("Canvas/GaragePanel/TrainAdsButton"));
    EXPECT_TRUE(shown("Canvas/GaragePanel/NextButton"));
    EXPECT_EQ(text("Canvas/GaragePanel/Stats/SPEEDValue"), "60");
    EXPECT_EQ(text("Canvas/GaragePanel/Stats/BRAKEValue"), "50");
    EXPECT_EQ(text("Canvas/GaragePanel/Stats/ACCELERATIONValue"), "55");
    EXPECT_FLOAT_EQ(at("Canvas/GaragePanel/Stats/SPEEDSlider").get<engine::Slider>()->value(),
                    60.0f);
}

TEST_F(Garage, LockedTrainShowsItsPriceAndAdCount) {
    openGarage();
    nextTrain();
    EXPECT_EQ(menu().CurrentTrainIndex, 1);
    EXPECT_TRUE(shown("Canvas/GaragePanel/BuyButton"));
    EXPECT_EQ(text("Canvas/GaragePanel/BuyButton/Price"), "900");
    EXPECT_TRUE(shown("Canvas/GaragePanel/TrainAdsButton"));
    EXPECT_EQ(text("Canvas/GaragePanel/TrainAdsButton/AdsLeft"), "2");
    EXPECT_FALSE(shown("Canvas/GaragePanel/SelectButton"));
    EXPECT_FALSE(shown("Canvas/GaragePanel/NextButton"));
}

// The balances sit just short of the price of 900, exactly on it and above it, so the rule tested
// is "at least the price". With 1350 coins, 450 are left.
TEST_F(Garage, BuyingNeedsThePriceAndSpendsIt) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case c : {Case{899, false}, Case{900, true}, Case{1350, true}}) {
        SCOPED_TRACE(c.balance);
        // Each round starts over: the train bought at 900 would otherwise be owned already in the
        // 1350 round. The balance is stored afterwards and before the menu opens.
        freshInstall();
        game.prefs().setInt("CoinValue", c.balance);
        openGarage();
        nextTrain();
        EXPECT_EQ(buyButton().interactable, c.bought);
        // The tap is made with 899 coins too, to show that the disabled button neither sells the
        // train nor takes a coin.
        tap("Canvas/GaragePanel/BuyButton");
        EXPECT_EQ(game.prefs().getInt("TrainOwned_Commuter"), c.bought ? 1 : 0);
        EXPECT_EQ(coins(), c.bought ? c.balance - 900 : c.balance);
        if (!c.bought) continue;
        // Buying alone already stores the train's index as "Player", before the select button is
        // pressed.
        EXPECT_EQ(game.prefs().getInt("Player"), 1);
        // Bought but not chosen yet: the select button, not the badge.
        EXPECT_TRUE(shown("Canvas/GaragePanel/SelectButton"));
        EXPECT_FALSE(shown("Canvas/GaragePanel/SelectedBadge"));
        EXPECT_FALSE(shown("Canvas/GaragePanel/BuyButton"));
        // One purchase reports exactly one event, and its amount is the price of 900, not the
        // balance.
        const auto events = progression().resourceEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], (progression_analytics::ResourceEvent{
                                 progression_analytics::FlowType::Sink, "Currency", 900.0f,
                                 "Character Purchasing", "Coins"}));
    }
}

// The Selected marks live only as long as the loaded menu, while "Player" is stored. After a
// reload the mark is back on train 0 although "Player" still says 1.
TEST_F(Garage, ChoosingMovesTheMarkWhichTheNextLoadForgets) {
    // Ownership is stored before the menu opens, so the select button is there without a purchase.
    game.prefs().setInt("TrainOwned_Commuter", 1);
    openGarage();
    nextTrain();
    tap("Canvas/GaragePanel/SelectButton");
    EXPECT_EQ(game.prefs().getInt("Player"), 1);
    EXPECT_TRUE(menu()._Trains[1].Selected);
    EXPECT_FALSE(menu()._Trains[0].Selected);
    EXPECT_TRUE(shown("Canvas/GaragePanel/SelectedBadge"));

    reopenMenu();
    EXPECT_TRUE(menu()._Trains[0].Selected);
    EXPECT_FALSE(menu()._Trains[1].Selected);
    EXPECT_EQ(game.prefs().getInt("Player"), 1);
}

// The count of ads still to watch is not kept. One ad takes it from 2 to 1, the reload puts it
// back to 2, and two more ads are then needed to open the train.
TEST_F(Garage, AdUnlockCountsDownAndStartsAgainAfterAReload) {
    openGarage();
    nextTrain();
    tap("Canvas/GaragePanel/TrainAdsButton");
    watchAd();
    EXPECT_EQ(text("Canvas/GaragePanel/TrainAdsButton/AdsLeft"), "1");
    // The success card must wait for the last ad of the count.
    EXPECT_FALSE(shown("Canvas/RewardSuccess"));

    reopenMenu();
    tap("Canvas/StartPanel/PlayButton");
    nextTrain();
    EXPECT_EQ(text("Canvas/GaragePanel/TrainAdsButton/AdsLeft"), "2");
    for (int i = 0; i < 2; ++i) {
        tap("Canvas/GaragePanel/TrainAdsButton");
        watchAd();
    }
    EXPECT_EQ(game.prefs().getInt("TrainOwned_Commuter"), 1);
    EXPECT_EQ(game.prefs().getInt("Player"), 1);
    EXPECT_EQ(text("Canvas/RewardSuccess/Card/Message"), "You Unlock New Train");
    EXPECT_TRUE(shown("Canvas/GaragePanel/SelectButton"));
}

TEST_F(Garage, TrainNeedingNoAdsOpensOnTheFirstCompletion) {
    openGarage();
    nextTrain();
    // Set after the menu has loaded, so the count is already zero when the ad completes. That
    // completion must still open the train rather than count on past zero.
    menu()._Trains[1].AdsNo = 0;
    tap("Canvas/GaragePanel/TrainAdsButton");
    watchAd();
    EXPECT_EQ(game.prefs().getInt("TrainOwned_Commuter"), 1);
    EXPECT_TRUE(menu()._Trains[1].isUnlocked);
}

TEST_F(Garage, RatingAboveTheBarShowsTheBarsMaximum) {
    openGarage();
    // The rating is written straight into the catalog, so a frame has to run before the panel
    // shows it. The bar ends at 100, and the number beside it is held to the same limit: 150 reads
    // as 100.
    menu()._Trains[0].TrainSpeed = 150;
    game.frames(1);
    EXPECT_EQ(text("Canvas/GaragePanel/Stats/SPEEDValue"), "100");
}

// Five presses lead from train 0 to train 5, the last one, where the next arrow goes away.
TEST_F(Garage, CarouselHidesTheArrowAtEitherEndAndMovesTheView) {
    openGarage();
    EXPECT_FALSE(shown("Canvas/GaragePanel/PreviousTrain"));
    for (int i = 1; i <= 5; ++i) {
        nextTrain();
        // Gives the view time to travel, so that after the last press it can be compared with the
        // position of ViewPoint5.
        game.step(0.6);
        EXPECT_EQ(menu().CurrentTrainIndex, i);
        EXPECT_TRUE(at(fmt::format("Garage/Train{}", i)).activeSelf());
        // The model left behind is hidden; model 0 stays while the garage is open.
        if (i > 1) {
            EXPECT_FALSE(at(fmt::format("Garage/Train{}", i - 1)).activeSelf());
        }
    }
    EXPECT_FALSE(shown("Canvas/GaragePanel/NextTrain"));
    EXPECT_TRUE(shown("Canvas/GaragePanel/PreviousTrain"));
    const glm::vec3 view = at("GarageView").transform().position();
    const glm::vec3 point = at("ViewPoint5").transform().position();
    EXPECT_NEAR(glm::distance(view, point), 0.0f, 1e-3f);
    // BackTrain trails the current index by one: 4 while train 5 is shown.
    EXPECT_EQ(game::MoveCameraToNext::instance->BackTrain, 4);
}

// The sliders are set directly, without opening the settings panel, and reach the mixer at once.
// The music level is not stored, so a reload brings it back to 0.
TEST_F(Garage, VolumeSlidersDriveTheMixerUntilTheNextLoad) {
    openMenu();
    engine::AudioMixer& mixer = game.rt().audio().mixer();
    at("Canvas/SettingPanel/Card/MusicSlider").get<engine::Slider>()->setValue(-30.0f);
    at("Canvas/SettingPanel/Card/SoundSlider").get<engine::Slider>()->setValue(-12.0f);
    EXPECT_EQ(mixer.getFloat("MusicMixer"), -30.0f);
    EXPECT_EQ(mixer.getFloat("SoundMixer"), -12.0f);
    reopenMenu();
    EXPECT_EQ(game.rt().audio().mixer().getFloat("MusicMixer"), 0.0f);
}

TEST_F(Garage, SettingsPanelShowsOneOptionMarkerAndAnMrec) {
    openMenu();
    EXPECT_TRUE(at("Canvas/SettingPanel/Card/MEDIUMOption/Marker").activeSelf());
    // Opening the menu makes ad requests of its own. With those cleared, the last request below
    // belongs to the tap on the settings button.
    ads().clearRequests();
    tap("Canvas/StartPanel/SettingsButton");
    EXPECT_TRUE(shown("Canvas/SettingPanel"));
    ASSERT_FALSE(ads().requests().empty());
    EXPECT_EQ(ads().requests().back().position, ads_sdk::AdPosition::BottomLeft);
    tap("Canvas/SettingPanel/Card/HIGHOption");
    EXPECT_FALSE(at("Canvas/SettingPanel/Card/LOWOption/Marker").activeSelf());
    EXPECT_FALSE(at("Canvas/SettingPanel/Card/MEDIUMOption/Marker").activeSelf());
    EXPECT_TRUE(at("Canvas/SettingPanel/Card/HIGHOption/Marker").activeSelf());
    tap("Canvas/SettingPanel/Card/CloseButton");
    EXPECT_FALSE(shown("Canvas/SettingPanel"));
}

// The catalog runs from 0 to 5, so the stored values lie just below it, just past it and far past
// it. In each case the garage must open on train 0, which the step to index 1 confirms.
TEST_F(Garage, StoredTrainOutsideTheCatalogLeavesTheMenuWorking) {
    for (int stored : {-1, 6, 1000}) {
        SCOPED_TRACE(stored);
        game.relaunch();
        game.prefs().setInt("Player", stored);
        openGarage();
        EXPECT_EQ(menu().Panel_No, 1);
        EXPECT_TRUE(shown("Canvas/GaragePanel/SelectedBadge"));
        tap("Canvas/GaragePanel/NextTrain");
        EXPECT_EQ(menu().CurrentTrainIndex, 1);
    }
}

}  // namespace
}  // namespace menu_test
