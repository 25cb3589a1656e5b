// INGameUIManager: the level's heads-up display and navigation. On creation it sets the speed
// bar's range from the chosen train, shows the objective text and plays its voice-over, starts
// the heat gauge, clears the pause flag, subscribes to the ad controller's interstitial notice
// and hides an MREC left over from the menu, and marks the level running for the time scale's
// owner (game::Pauses) until it ends. The pause panel holds the pause panel's request from the
// pause until Resume, Home, Retry or Next, so the time scale is 0 while it shows (and while any
// other request that counts in a level is held). Every frame, in this order: the heat step and
// the audio sources (all enabled, then all disabled again while the level stands still). The
// pause panel scales in and out on unscaled time so it moves while the game stands still. The
// run's outcome calls CollectCoin, WiningSound and fills `coin`.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

// How many levels each mode has; the level after the last one has no scene.
inline constexpr int kLevelsPerMode = 10;

// The objective of a level number; "" outside 0..9.
std::string_view objectiveText(int levelNo);
// The speed bar's maximum for a train index; 0 for an index that names no train.
float speedBarMaximum(int player);

class INGameUIManager : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::SceneObject> ObjectivePanel;  // optional
    engine::Ref<engine::Text> objectText;             // optional
    engine::Ref<engine::UiRect> _Panel;               // the pause panel's frame that scales
    engine::Ref<engine::Slider> SpeedBar;
    engine::Ref<engine::Text> AdTimer;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips_Obj;  // one per level number
    engine::Ref<engine::AudioSource> audioSource_Obj;
    std::shared_ptr<const engine::AudioClip> CoinSound;
    std::shared_ptr<const engine::AudioClip> winningClip;
    engine::Ref<engine::Slider> HeatSlider;  // optional
    float speedText = 0.0f;                  // heat rate: speedText / Multipyer per second
    engine::Ref<engine::Text> coin;          // the reward label the win fills in

    inline static std::int32_t Number = 1;
    float HeatFLoat = 0.0f;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    void Paused_Game();
    // The pause panel and the pause itself, without the advertisement of the pause button.
    void ShowPausePanel();
    void Resume_Game();
    void OFF();
    void GoToHome();
    void AgainTry();
    void nextLevel();
    void HeatFull();
    void CollectCoin();
    void WiningSound();
    void InterstitialFunction();

    bool paused() const { return isPause; }

    // The run's outcome as CollisionDetection has decided it: still running, won (the win step
    // has run) or crashed. Once decided the pause button does nothing: only the outcome panel
    // leads on.
    enum class Outcome { Running, Won, Crashed };
    Outcome outcome() const;

  private:
    // Whether the stored "LevelNo" names a level; logs and goes to the menu when it does not.
    bool storedLevelPlayable();
    // Sets isPause and holds or releases the pause panel's request with it.
    void setPause(bool pause);

    std::vector<engine::Ref<engine::AudioSource>> All_AudioSource;
    bool isPause = true;
    float Multipyer = 2000.0f;
};

}  // namespace game
