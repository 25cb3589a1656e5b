// TrainDriver: the player's controls of the shown train's locomotive (spline or physics) and
// the HUD readouts that go with them. Controls: the throttle lever moves while W / Up (or the
// HUD's throttle-up button) is held and back while S / Down (or throttle-down) is held; Space
// or the HUD's brake button, held, applies the full service brake, whose steady deceleration
// the player learns to judge by eye (and which stays on from the start until the lever first
// opens, so that no train moves before the player does); H or the horn button sounds the horn.
// Readouts, every frame: the speed bar and its label in km/h, the throttle lever, and the distance
// from the engine to the middle of the platform along the route as the junctions are set now.
// Escape pauses the level through the HUD (INGameUIManager) and, while paused, resumes it.
// Once the run is over (a crash, or the win handled) the controls do nothing; the readouts go on.
// Once the win or loss panel shows, Escape does nothing either, and the first frame that finds
// one shown hides the driving controls (they would lie over the panel and the ads that come
// with it) and closes the objective and tutorial panels if they are still open.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "services/rail/locomotive.h"

namespace game {

class INGameUIManager;

class TrainDriver : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> ThrottleLever;  // shows the lever, 0..1
    engine::Ref<engine::Button> ThrottleUp, ThrottleDown, BrakeButton;
    engine::Ref<engine::Slider> SpeedBar;
    engine::Ref<engine::Text> SpeedText, DistanceText;
    engine::Ref<engine::AudioSource> HornSource;
    engine::Ref<INGameUIManager> Hud;  // pauses and resumes on Escape
    // The panels that end a run (win, loss); once one shows, Escape does nothing and the
    // objects of HiddenAtOutcome (the driving controls, panels still open) are hidden.
    std::vector<engine::Ref<engine::SceneObject>> OutcomePanels;
    std::vector<engine::Ref<engine::SceneObject>> HiddenAtOutcome;
    // The platform: metres along its track where it begins and ends.
    rail::TrackIndex platformTrack = 0;
    float platformFrom = 0.0f, platformTo = 0.0f;
    // Lever travel per second of game time while a throttle key or button is held.
    float leverRate = 0.5f;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void Horn();

    float lever() const { return lever_; }
    // Whether a panel of OutcomePanels is on screen.
    bool outcomeShown() const;
    // Metres from the engine's centre to the platform's middle along the route as set now
    // (negative once past it); none when the route does not lead to the platform.
    std::optional<float> distanceToPlatform() const;
    const rail::Locomotive* locomotive() const { return loco_.get(); }

  private:
    void showReadouts();
    void escape();
    void hideForOutcome();
    engine::Ref<rail::Locomotive> loco_;
    float lever_ = 0.0f;
    int shownSpeed_ = -1;
    int shownDistance_ = -1000000;
    bool hiddenForOutcome_ = false;
    bool moved_ = false;  // the lever has been opened at least once
};

}  // namespace game
