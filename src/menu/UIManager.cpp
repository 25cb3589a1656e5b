// The menu manager's operations, grouped as the header lists them: life (creation, first
// frame, the per-frame refresh), panels and levels, garage and settings, rewards. Keys and log
// lines are literals at each place of use. Scene references are tested before use, so a scene
// that leaves one out loses that one effect, not the menu; each one left out is logged by name
// at creation.
#include "menu/UIManager.h"

#include <fmt/format.h>

#include <cassert>

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "engine/audio.h"
#include "engine/tweens.h"
#include "engine/wiring.h"
#include "services/progression_analytics/progression_analytics.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/FakeLoading.h"
#include "shell/coin_credit.h"
#include "shell/gamemanager.h"
#include "shell/haptic_pulse.h"
#include "shell/keys.h"

namespace game {
namespace {

// Runs the menu from creation, which ties events to handlers, through the first frame, which turns
// stored progress into widgets, to a per-frame refresh that redraws the garage from the catalog
// and the preferences. Garage actions change a record or a preference and leave most widgets to
// the next refresh. Ad buttons raise a pending flag, and GiveReward turns it into coins, a train,
// a level or the Hill mode. CurrentTrainIndex picks the record that the refresh, the choice, the
// purchase and the train reward act on, so it must stay a valid index of _Trains.
void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Overload for the plain pointers that child and entryChild return; null means the entry has no
// such part and the call does nothing.
void setShown(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// The list entry's child of that name, when the entry exists.
engine::SceneObject* entryChild(engine::SceneObject* list, int index, std::string_view name) {
    // Callers pass index + 1 without checking it, so the step past the last entry must come back
    // as null: with ten entries, 10 is refused here.
    if (!list || index < 0 || index >= static_cast<int>(list->childCount())) return nullptr;
    return list->childAt(static_cast<std::size_t>(index)).child(name);
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------

void UIManager::onCreate() {
    engine::Wiring(*this, "UIManager")
        .need("Panels", Panels)
        .need("CityLevelAdButtons", CityLevelAdButtons)
        .need("HillLevelAdButtons", HillLevelAdButtons)
        .need("HillLevels", HillLevels)
        .need("HillModeADButton", HillModeADButton)
        .need("HillModeButton", HillModeButton)
        .need("BackButton", BackButton)
        .need("ExitPanel", ExitPanel)
        .need("BuyModeButton", BuyModeButton)
        .need("SelectButton", SelectButton)
        .need("NextButton", NextButton)
        .need("SelectedButton", SelectedButton)
        .need("buyButton", buyButton)
        .need("TrainAdsButton", TrainAdsButton)
        .need("SpeedText", SpeedText)
        .need("BreakText", BreakText)
        .need("AccelerationText", AccelerationText)
        .need("TrainPrice", TrainPrice)
        .need("TrainAds", TrainAds)
        .need("SpeedSlider", SpeedSlider)
        .need("BreakSlider", BreakSlider)
        .need("AccelerationSlider", AccelerationSlider)
        .need("Players", Players)
        .need("SpeedText3d", SpeedText3d)
        .need("SettingPanel", SettingPanel)
        .need("Graphics", Graphics)
        .need("MusicMixer", MusicMixer)
        .need("MusicSlider", MusicSlider)
        .need("SoundSlider", SoundSlider)
        .need("RewardSuc", RewardSuc)
        .need("CoinValueText", CoinValueText)
        .need("ShineMove", ShineMove)
        .need("ShineDistination", ShineDistination)
        .need("Tutorial", Tutorial);
    Instace = this;
    // An unset key counts as 0 through getInt, so a new player sees the tutorial until
    // valueTutorial stores 1.
    setShown(Tutorial, runtime().prefs().getInt(key::Tutorial) == 0);
    runtime().setTargetFrameRate(60);
    // Without a controller the menu still works, but nothing in this code then calls GiveReward,
    // so pending flags stay unpaid.
    if (GoogleAdMobController* ads = GoogleAdMobController::of(runtime())) {
        subscribe(ads->OnRewarded, [this] { GiveReward(); });
        subscribe(ads->InterstitialLoaded, [this] { InterstitialFunction(); });
        subscribe(ads->RewardedLoaded, [this] { RewardedLoadedFunction(); });
    }
    if (MusicSlider) subscribe(MusicSlider->onValueChanged, [this](float v) { SetMusic(v); });
    if (SoundSlider) subscribe(SoundSlider->onValueChanged, [this](float v) { SetSound(v); });
}

void UIManager::onFirstFrame() {
    if (ShineMove && ShineDistination) {
        // Endless yoyo: 2 s to the destination, 2 s back. Both ends are tested first because both
        // are dereferenced here.
        runtime()
            .tweens()
            .move(ShineMove->transform(), ShineDistination->transform().position(), 2.0f)
            .ease(engine::Ease::Linear)
            .loops(-1, engine::Loop::Yoyo);
    }
    // The lists below are built from these two values, so they have to be read before the
    // setUpAdList calls.
    Current = runtime().prefs().getInt(key::UnlockLvlNumber);
    HillCurrent = runtime().prefs().getInt(key::UnlockHillLvlNumber);
    setUpAdList(CityLevelAdButtons.get(), Current, "City");
    setUpAdList(HillLevelAdButtons.get(), HillCurrent, "Hill");
    Panel_No = 0;
    // UI_Update, Buy and the ad reward rely on isUnlocked instead of reading the owned flag again.
    // A train priced 500 with no stored flag starts locked, while one priced 0 starts open
    // whatever is stored.
    for (TrainPlayers& train : _Trains)
        train.isUnlocked = train.price == 0 || runtime().prefs().getInt(train.name) != 0;
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowAdaptiveBanner("top");
    runtime().log().write("Play");
}

void UIManager::setUpAdList(engine::SceneObject* list, int stored, std::string_view mode) {
    // Ten entries are numbered 0..9; a stored index past them leaves the list as built.
    if (!list || stored > 9) return;
    // Every entry is cleared first, so that exactly the entries chosen below carry a marker,
    // whatever the scene had switched on.
    for (engine::SceneObject* entry : list->children()) {
        setShown(entry->child("LevelADButton"), false);
        setShown(entry->child("Train"), false);
    }
    // With stored = 3 the train marker goes on entry 3 and the ad button on entry 4. With stored =
    // 9 in a list of ten, the marker goes on the last entry and no ad button is shown.
    if (engine::SceneObject* train = entryChild(list, stored, "Train")) {
        train->setActive(true);
    } else {
        runtime().log().writef(
            "UIManager: stored {} ad list index {} has no entry; no train marker shown", mode,
            stored);
    }
    setShown(entryChild(list, stored + 1, "LevelADButton"), true);
}

void UIManager::UI_Update() {
    // The indexing below has no bounds check, so this is the precondition of the whole refresh; an
    // empty catalog breaks it even at index 0.
    assert(CurrentTrainIndex >= 0 && CurrentTrainIndex < static_cast<int>(_Trains.size()));
    const TrainPlayers& train = _Trains[static_cast<std::size_t>(CurrentTrainIndex)];

    const auto rate = [](const engine::Ref<engine::Slider>& slider,
                         const engine::Ref<engine::Text>& text, int rating) {
        // A missing slider also leaves its text alone, because the text is taken from the slider.
        if (!slider) return;
        slider->setValue(static_cast<float>(rating));
        // Reads the value back from the slider, so the label shows what the slider holds after the
        // set and not the raw rating.
        setText(text, fmt::format("{}", slider->value()));
    };
    rate(SpeedSlider, SpeedText, train.TrainSpeed);
    rate(BreakSlider, BreakText, train.TrainBreak);
    rate(AccelerationSlider, AccelerationText, train.TrainAcceleration);

    // Sets the buttons by ownership alone; the Selected test further down then adjusts them, so
    // the two blocks must keep this order.
    if (train.isUnlocked) {
        setShown(SelectButton, true);
        setShown(NextButton, true);
        if (buyButton) buyButton->object().setActive(false);
        setShown(TrainAdsButton, false);
    } else {
        setShown(SelectButton, false);
        setShown(NextButton, false);
        if (buyButton) {
            buyButton->object().setActive(true);
            // Checked again on each refresh, so a coin reward enables the button without further
            // calls. With a price of 500, a balance of 499 leaves it disabled and 500 enables it.
            buyButton->interactable = runtime().prefs().getInt(key::CoinValue) >= train.price;
        }
        setText(TrainPrice, fmt::format("{}", train.price));
        setShown(TrainAdsButton, true);
        setText(TrainAds, fmt::format("{}", train.AdsNo));
    }

    if (!train.Selected) {
        setShown(SelectButton, train.isUnlocked);
        // When Selected is true on a locked train neither branch runs, so SelectedButton keeps its
        // last state.
        setShown(SelectedButton, false);
    } else if (train.isUnlocked) {
        // Undoes the show made in the ownership block: a chosen, owned train displays the chosen
        // mark in place of the select button.
        setShown(SelectButton, false);
        setShown(SelectedButton, true);
    }

    setShown(BackButton, true);
    // Panel 1 is the garage. These objects are only switched on here; leaving the panel does not
    // hide them in this method.
    if (Panel_No == 1) {
        if (!Players.empty()) setShown(Players[0], true);
        for (const auto& label : SpeedText3d) setShown(label, true);
    }

    // The stored key is the single switch for the Hill mode, so a reward that writes it takes
    // effect here at the next refresh.
    if (runtime().prefs().getInt(key::UnlockHillMode) == 1) {
        if (HillModeADButton) runtime().destroy(*HillModeADButton);
        if (HillModeButton) HillModeButton->interactable = true;
    }
}

// ---- panels and levels --------------------------------------------------------------------

void UIManager::Next_Button(bool Hill) {
    const int count = static_cast<int>(Panels.size());
    // From the mode choice at panel 2, City goes to 3 and Hill skips over it to 4.
    const int step = Hill ? 2 : 1;
    assert(Panel_No + step < count && "the scene steps forward only where a next panel exists");
    setShown(Panels[static_cast<std::size_t>(Panel_No)], false);
    setShown(Panels[static_cast<std::size_t>(Panel_No + step)], true);
    Panel_No += step;
    // Written on every forward step, so an ordinary step such as 0 to 1 also stores 0; the value
    // that counts is the one from the step out of the mode choice.
    runtime().prefs().setInt(key::MoodName, Hill ? 1 : 0);
    if (!Hill && Panel_No > 4) Panel_No = 0;
}

void UIManager::Back_Button() {
    // There is no panel before 0, so going back asks about leaving the game instead of stepping to
    // -1.
    if (Panel_No == 0) {
        ExitPanelOn();
        return;
    }
    if (FakeLoading* overlay = FakeLoading::Instance.get()) overlay->StartLoading();
    // Mirrors the double step in Next_Button: Hill levels at 4 return to the mode choice at 2, and
    // City levels at 3 also return to 2.
    const int step = Panel_No == 4 ? 2 : 1;
    setShown(Panels[static_cast<std::size_t>(Panel_No)], false);
    setShown(Panels[static_cast<std::size_t>(Panel_No - step)], true);
    Panel_No -= step;
}

void UIManager::ExitPanelOn() {
    setShown(ExitPanel, true);
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowMREC("bottomleft");
}

void UIManager::ExitPanelOff() {
    setShown(ExitPanel, false);
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->HideMREC();
}

void UIManager::GameExit() {
    runtime().log().write("Game Exit");
    runtime().requestQuit();
}

void UIManager::OpenHilLevels() {
    setShown(HillLevels, true);
    ++Panel_No;
}

void UIManager::SelectLevel(int no) {
    // Stored before the load starts, so the number is already in the preferences when the next
    // scene comes up. Without a loader it is still stored, but no scene is loaded.
    runtime().prefs().setInt(key::LevelNo, no);
    if (const auto& loader = scene_loader::SceneLoader::current())
        loader->load(scene::TimeLineScean);
}

void UIManager::CityLvlAdButtonUnlock() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
    UnlockCityLVLBool = true;
}

void UIManager::HillLvlAdButtonUnlock() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
    UnlockHillLVLBool = true;
}

void UIManager::HillLvlAdModeUnlock() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
    UnlockHillModeBool = true;
}

void UIManager::moveAdButtonOn(engine::SceneObject* list, int index, std::string_view mode) {
    if (!list) return;
    const int count = static_cast<int>(list->childCount());
    if (index < 0 || index >= count) {
        runtime().log().writef(
            "UIManager: {} ad list has no entry {}; its buttons stay as they are", mode, index);
        return;
    }
    setShown(entryChild(list, index, "LevelADButton"), false);
    // In a list of ten, index 3 hides the button on entry 3 and shows it on entry 4; index 9 hides
    // the last button and has no next one to show.
    if (index < count - 1) setShown(entryChild(list, index + 1, "LevelADButton"), true);
}

void UIManager::CityLvlAdButtonManager(int Index) {
    moveAdButtonOn(CityLevelAdButtons.get(), Index, "City");
}

void UIManager::HillLvlAdButtonManager(int Index) {
    moveAdButtonOn(HillLevelAdButtons.get(), Index, "Hill");
}

// ---- garage and settings ------------------------------------------------------------------

void UIManager::ChosePlayer() {
    setShown(SelectButton, false);
    setShown(SelectedButton, true);
    // Clears the whole catalog first, so at most one record is Selected afterwards. A locked train
    // ends with none selected and the stored choice unchanged.
    for (TrainPlayers& train : _Trains) train.Selected = false;
    TrainPlayers& current = _Trains.at(static_cast<std::size_t>(CurrentTrainIndex));
    if (current.isUnlocked) {
        runtime().prefs().setInt(key::Player, CurrentTrainIndex);
        current.Selected = true;
    }
}

// Takes the price without testing the balance; the precondition is the interactable state that
// UI_Update gives buyButton. The record and its stored flag change together, so the next refresh
// and the next menu load agree on ownership.
void UIManager::Buy() {
    TrainPlayers& train = _Trains.at(static_cast<std::size_t>(CurrentTrainIndex));
    engine::Prefs& prefs = runtime().prefs();
    prefs.setInt(train.name, 1);
    prefs.setInt(key::Player, CurrentTrainIndex);
    train.isUnlocked = true;
    // A balance of 800 and a price of 500 leave 200. The event below reports the same price as a
    // sink.
    prefs.setInt(key::CoinValue, prefs.getInt(key::CoinValue, 0) - train.price);
    runtime().service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        progression_analytics::FlowType::Sink, "Currency", static_cast<float>(train.price),
        "Character Purchasing", "Coins");
}

void UIManager::PlayerUnlockRewardedVideo() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
    UnlockPlayerBool = true;
}

void UIManager::SettingPanelOn() {
    setShown(SettingPanel, true);
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowMREC("bottomleft");
}

void UIManager::SettingPanelOff() {
    setShown(SettingPanel, false);
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->HideMREC();
}

void UIManager::toggleOnOFF(int index) {
    // Hiding all markers first keeps at most one visible; an index outside Graphics leaves none.
    for (const auto& marker : Graphics) setShown(marker, false);
    if (index >= 0 && index < static_cast<int>(Graphics.size()))
        setShown(Graphics[static_cast<std::size_t>(index)], true);
}

// Called on every slider change; the value goes to the mixer parameter unscaled, so the slider's
// range has to be in the mixer's own units.
void UIManager::SetMusic(float Value) {
    if (MusicMixer) MusicMixer->setFloat(MusicListner, Value);
}

void UIManager::SetSound(float Value) {
    if (MusicMixer) MusicMixer->setFloat(SoundListner, Value);
}

// ---- rewards ------------------------------------------------------------------------------

void UIManager::showRewardMessage(const std::string& message) {
    setText(CoinValueText, message);
    setShown(RewardSuc, true);
}

// The source side of the coin flow, matching the sink event in Buy; the amount must be what was
// really added to the balance.
void UIManager::sendCoinsGained(int amount) {
    runtime().service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        progression_analytics::FlowType::Source, "Currency", static_cast<float>(amount),
        "Rewarded Video", "Coins");
}

void UIManager::GiveReward() {
    engine::Prefs& prefs = runtime().prefs();
    // One pulse covers the whole call however many flags are pending, and a completed ad with
    // nothing pending gives none. The test must precede the blocks below, since they clear the
    // flags.
    if (rewarding || UnlockPlayerBool || UnlockHillLVLBool || UnlockCityLVLBool ||
        UnlockHillModeBool)
        pulseHaptics(runtime());
    if (rewarding) {
        // The message names the fixed 300, while analytics gets the amount that addCoins returned.
        const std::int32_t credited = addCoins(prefs, 300);
        showRewardMessage(fmt::format("you got {} Coins", 300));
        sendCoinsGained(credited);
        rewarding = false;
    }
    if (UnlockPlayerBool) {
        TrainPlayers& train = _Trains.at(static_cast<std::size_t>(CurrentTrainIndex));
        // With AdsNo at 3 the first two ads only lower the count to 2 and 1; the third reaches 0
        // and opens the train.
        --train.AdsNo;
        if (train.AdsNo <= 0) {
            prefs.setInt(train.name, 1);
            prefs.setInt(key::Player, CurrentTrainIndex);
            train.isUnlocked = true;
            showRewardMessage("You Unlock New Train");
        }
        // Cleared even when the train is still locked, so each further ad has to be requested
        // again and one ad is counted once.
        UnlockPlayerBool = false;
    }
    if (UnlockHillLVLBool) {
        // Read once, so the level opened by the keeper and the list entry whose button moves on
        // are the same.
        const int k = prefs.getInt(key::UnlockHillLvlNumber);
        if (auto* keeper = gamemanager::of(runtime())) keeper->setHillLevel(k, 1);
        HillLvlAdButtonManager(k);
        showRewardMessage("You Unlock New Level");
        UnlockHillLVLBool = false;
    }
    if (UnlockCityLVLBool) {
        const int k = prefs.getInt(key::UnlockLvlNumber);
        if (auto* keeper = gamemanager::of(runtime())) keeper->setCityLevel(k, 1);
        CityLvlAdButtonManager(k);
        showRewardMessage("You Unlock New Level");
        UnlockCityLVLBool = false;
    }
    // When several flags are paid in one call, each message overwrites the last in the same text,
    // so the latest block's message stays.
    if (UnlockHillModeBool) {
        prefs.setInt(key::UnlockHillMode, 1);
        setShown(BuyModeButton, false);
        showRewardMessage("You Unlock New Mode");
        UnlockHillModeBool = false;
    }
}

void UIManager::RewardedVideo() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowRewarded();
    rewarding = true;
}

void UIManager::ShowInter() {
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowInterstitial();
}

void UIManager::InterstitialFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->InterstialAdImpression();
}

void UIManager::RewardedLoadedFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->RewardedAdImpression();
}

}  // namespace game
