// UIManager: the main menu's manager. It owns the panel chain (start, garage, mode choice, City
// levels, Hill levels), the garage (catalog, choose, buy, opening a train by ads), the settings
// and exit panels, the level start, the advertisement unlock lists, the Hill mode status, the
// payouts of completed rewarded ads, the shine and the first-run tutorial object. Everything it
// points at is scene content, set by the menu's builder.
//
// Order of its life:
//   onCreate      its scene references checked (each one missing logged); Instace; the
//                 tutorial object (shown only while "Tutorial" is 0); the 60 fps
//                 hint; subscriptions to the ad controller (OnRewarded -> GiveReward,
//                 InterstitialLoaded, RewardedLoaded) and to the two volume sliders;
//   onFirstFrame  the shine; the advertisement lists (City, then Hill); Panel_No = 0; every
//                 train's owned state; the adaptive banner at "top" and the line "Play";
//   onFrame       UI_Update: the garage refresh, ending with the Hill mode status.
// Actions that wait for a rewarded ad set a pending flag after asking for the ad; GiveReward
// pays every pending flag, in a fixed order, when an ad completes. A flag whose ad never
// completes is paid by the next completed one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"
#include "menu/TrainPlayers.h"

namespace engine {
class AudioMixer;
}

namespace game {

class UIManager : public engine::Behaviour {
  public:
    // The menu manager of the loaded menu scene.
    inline static engine::Ref<UIManager> Instace;

    // ---- panels, levels and modes ----
    int Panel_No = 0;  // index of the shown panel
    std::vector<engine::Ref<engine::SceneObject>> Panels;
    engine::Ref<engine::SceneObject> CityLevelAdButtons;  // child k: the ad entry of City level k
    engine::Ref<engine::SceneObject> HillLevelAdButtons;
    engine::Ref<engine::SceneObject> HillLevels;        // shown by OpenHilLevels
    engine::Ref<engine::SceneObject> HillModeADButton;  // destroyed once the Hill mode is open
    engine::Ref<engine::Button> HillModeButton;         // interactable once the Hill mode is open
    engine::Ref<engine::SceneObject> BackButton;
    engine::Ref<engine::SceneObject> ExitPanel;
    engine::Ref<engine::SceneObject> BuyModeButton;  // hidden when ads open the Hill mode
    bool UnlockHillLVLBool = false;
    bool UnlockCityLVLBool = false;
    bool UnlockHillModeBool = false;

    // ---- garage ----
    engine::Ref<engine::SceneObject> SelectButton;
    engine::Ref<engine::SceneObject> NextButton;
    engine::Ref<engine::SceneObject> SelectedButton;
    engine::Ref<engine::Button> buyButton;
    std::vector<TrainPlayers> _Trains;
    int CurrentTrainIndex = 0;  // written by MoveCameraToNext
    engine::Ref<engine::SceneObject> TrainAdsButton;
    engine::Ref<engine::Text> SpeedText, BreakText, AccelerationText;
    engine::Ref<engine::Text> TrainPrice;
    engine::Ref<engine::Text> TrainAds;
    engine::Ref<engine::Slider> SpeedSlider, BreakSlider, AccelerationSlider;
    std::vector<engine::Ref<engine::SceneObject>>
        Players;  // garage models; [0] shown in the garage
    std::vector<engine::Ref<engine::SceneObject>> SpeedText3d;  // shown in the garage
    engine::Ref<engine::SceneObject> SettingPanel;
    std::vector<engine::Ref<engine::SceneObject>> Graphics;  // one option marker shown at a time
    engine::AudioMixer* MusicMixer = nullptr;                // lives in the runtime's audio module
    engine::Ref<engine::Slider> MusicSlider, SoundSlider;
    static constexpr std::string_view MusicListner = "MusicMixer";
    static constexpr std::string_view SoundListner = "SoundMixer";
    bool UnlockPlayerBool = false;

    // ---- rewards ----
    bool rewarding = false;                      // a 300-coin ad is pending
    engine::Ref<engine::SceneObject> RewardSuc;  // the reward-success panel
    engine::Ref<engine::Text> CoinValueText;     // its message line

    // ---- presentation and tutorial ----
    engine::Ref<engine::UiRect> ShineMove;
    engine::Ref<engine::SceneObject> ShineDistination;
    engine::Ref<engine::SceneObject> Tutorial;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override { UI_Update(); }

    // Panels and levels.
    void Next_Button(bool Hill);
    void Back_Button();
    void ExitPanelOn();
    void ExitPanelOff();
    void GameExit();
    void OpenHilLevels();
    void SelectLevel(int no);
    void CityLvlAdButtonUnlock();
    void HillLvlAdButtonUnlock();
    void HillLvlAdModeUnlock();
    void CityLvlAdButtonManager(int Index);
    void HillLvlAdButtonManager(int Index);

    // Garage and settings.
    void ChosePlayer();
    void Buy();
    void PlayerUnlockRewardedVideo();
    void SettingPanelOn();
    void SettingPanelOff();
    void toggleOnOFF(int index);
    void SetMusic(float Value);
    void SetSound(float Value);
    void UI_Update();

    // Rewards.
    void GiveReward();
    void RewardedVideo();
    void ShowInter();
    void InterstitialFunction();
    void RewardedLoadedFunction();

  private:
    void setUpAdList(engine::SceneObject* list, int stored, std::string_view mode);
    void moveAdButtonOn(engine::SceneObject* list, int index, std::string_view mode);
    void showRewardMessage(const std::string& message);
    void sendCoinsGained(int amount);

    int Current = 0;      // working copy of "UnlockLvlNumber" on the first frame
    int HillCurrent = 0;  // and of "UnlockHillLvlNumber"
};

}  // namespace game
