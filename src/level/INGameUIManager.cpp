// The HUD and its navigation; see INGameUIManager.h.
//
// Retry and Next lead to the boarding scene, which starts the level stored in "LevelNo". After
// the last level of a mode has been won that number names no level, so both go to the menu
// instead, with a log line, rather than into a scene that cannot start.
#include "level/INGameUIManager.h"

#include <array>

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "engine/tweens.h"
#include "level/CollisionDetection.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/Pauses.h"
#include "shell/keys.h"

namespace game {
namespace {

// Runs a level's HUD: the objective with its voice-over, the heat gauge, the pause panel, and the
// buttons that leave the level. onCreate sets it up from the stored player and level numbers and
// marks the level as running in Pauses; onDestroy takes that mark and any pause hold back. Pausing
// goes through setPause, which keeps isPause and the hold in Pauses in step, and onFrame mutes or
// unmutes the audio sources to match. CollisionDetection calls in for pickup and win sounds, and
// outcome() reads its state back.
constexpr std::array<std::string_view, kLevelsPerMode> kObjectives = {
    "Collect coins and boost your energy",
    "Your engine is getting hot. Collect booster to cool down",
    "Hey train simulator driver slows down your train and collect diamonds",
    "Your train is not going on the right path. It's your duty to hold RACE properly.",
    "Collect diamonds to enhance your speed.",
    "Transport passengers to destination within a specified time frame.",
    "It\u2019s your duty to safe passengers on the track",
    "Woah now its time to go Islamabad from Karachi",
    "Complete this level in minimum time to earn more reward",
    "Show your driving skills and complete this tricky level",
};

constexpr std::array<float, 6> kSpeedBarMaximum = {80, 90, 100, 120, 150, 170};

}  // namespace

// A number outside the mode's levels gives an empty text, which onCreate shows as a blank
// objective.
std::string_view objectiveText(int levelNo) {
    return levelNo >= 0 && levelNo < kLevelsPerMode ? kObjectives[static_cast<std::size_t>(levelNo)]
                                                    : std::string_view{};
}

// Player 0 gets 80 and player 5 gets 170; any other number gives 0, which onCreate takes as "No
// Train" and leaves the bar's maximum as it was.
float speedBarMaximum(int player) {
    return player >= 0 && player < static_cast<int>(kSpeedBarMaximum.size())
               ? kSpeedBarMaximum[static_cast<std::size_t>(player)]
               : 0.0f;
}

void INGameUIManager::onCreate() {
    engine::Runtime& rt = runtime();
    const float maximum = speedBarMaximum(rt.prefs().getInt(key::Player));
    if (maximum > 0.0f) {
        if (SpeedBar) SpeedBar->setMaxValue(maximum);
    } else {
        rt.log().write("No Train");
    }

    if (ObjectivePanel) ObjectivePanel->setActive(true);
    const int levelNo = rt.prefs().getInt(key::LevelNo);
    // The voice-over depends on the text field too: without objectText no clip is played.
    if (objectText) {
        objectText->text = std::string(objectiveText(levelNo));
        // A level number without a voice-over clip (a stored value out of range) stays silent.
        if (audioSource_Obj && levelNo >= 0 &&
            static_cast<std::size_t>(levelNo) < audioClips_Obj.size()) {
            audioSource_Obj->clip = audioClips_Obj[static_cast<std::size_t>(levelNo)];
            audioSource_Obj->play();
        }
    }

    HeatFLoat = 0.0f;
    if (Pauses* pauses = rt.require<Pauses>("The time scale's owner (Pauses)"))
        pauses->setLevelRunning(true);
    setPause(false);
    if (auto* ads = GoogleAdMobController::of(rt)) {
        subscribe(ads->InterstitialLoaded, [this] { InterstitialFunction(); });
        ads->HideMREC();
    }
}

void INGameUIManager::onFrame() {
    engine::Runtime& rt = runtime();
    // Heat climbs until it reaches 1 and then holds, until HeatFull or CollectCoin sets it back.
    // The last step may end slightly above 1. Multipyer must not be zero, as it divides the gain.
    if (HeatFLoat < 1.0f) {
        HeatFLoat += rt.clock().delta() * speedText / Multipyer;
        if (HeatSlider) HeatSlider->setValue(HeatFLoat);
    }

    // The list is rebuilt each frame, so it follows sources that appear, die or change their
    // active state.
    All_AudioSource.clear();
    // The audio module keeps every source; a search over every object each frame would not.
    for (engine::AudioSource* source : rt.audio().sources())
        if (source->alive() && source->object().activeInHierarchy())
            All_AudioSource.emplace_back(source);
    // Every listed source is enabled first and disabled again only in a pause. A source on an
    // active object therefore cannot be kept silent by disabling it elsewhere, since the next
    // frame turns it back on.
    for (auto& source : All_AudioSource) source->setEnabled(true);
    const Pauses* pauses = rt.findService<Pauses>();
    // Pauses decides when it exists, so the sound can also stop for a pause this HUD did not ask
    // for; isPause counts only without that service.
    if (pauses ? pauses->levelPaused() : isPause)
        for (auto& source : All_AudioSource) source->setEnabled(false);
}

void INGameUIManager::onDestroy() {
    Pauses* pauses = runtime().findService<Pauses>();
    if (!pauses) return;
    // A level left while paused would otherwise leave its hold behind in Pauses.
    pauses->release(PauseReason::PausePanel);
    pauses->setLevelRunning(false);
}

// isPause is set even when there is no Pauses, because onFrame falls back on it. Releasing also
// happens with no hold taken, as in onCreate.
void INGameUIManager::setPause(bool pause) {
    isPause = pause;
    Pauses* pauses = runtime().findService<Pauses>();
    if (!pauses) return;
    if (pause)
        pauses->hold(PauseReason::PausePanel);
    else
        pauses->release(PauseReason::PausePanel);
}

INGameUIManager::Outcome INGameUIManager::outcome() const {
    const CollisionDetection* train = CollisionDetection::Instance.get();
    if (!train || !train->runOver()) return Outcome::Running;
    // Win stays true after a win, so a crash that follows one turns the answer from Won to
    // Crashed.
    return train->Win ? Outcome::Won : Outcome::Crashed;
}

// A finished run cannot be paused from here, which keeps the pause panel from opening over the
// outcome. ShowPausePanel itself makes no such test, so a direct call pauses in any state.
void INGameUIManager::Paused_Game() {
    if (outcome() != Outcome::Running) return;
    ShowPausePanel();
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowInterstitial();
}

void INGameUIManager::ShowPausePanel() {
    if (PausePanel) PausePanel->setActive(true);
    // The tween runs on unscaled time because the pause taken just below would otherwise hold up
    // the panel's growth.
    if (_Panel)
        runtime()
            .tweens()
            .scale(_Panel->transform(), 1.0f, 0.15f)
            .ease(engine::Ease::Linear)
            .unscaled();
    setPause(true);
}

void INGameUIManager::Resume_Game() {
    if (_Panel) {
        // The callback fires 0.15 seconds later, when the HUD may be gone with its scene, so it
        // holds a Ref and tests it instead of using a bare this.
        engine::Ref<INGameUIManager> self(this);
        runtime()
            .tweens()
            .scale(_Panel->transform(), 0.0f, 0.15f)
            .ease(engine::Ease::Linear)
            .unscaled()
            .onComplete([self] {
                if (self) self->OFF();
            });
    }
    // The game resumes at once, while the panel is still shrinking.
    setPause(false);
}

void INGameUIManager::OFF() {
    if (PausePanel) PausePanel->setActive(false);
    setPause(false);
}

void INGameUIManager::GoToHome() {
    if (const auto& loader = scene_loader::SceneLoader::current()) loader->load(scene::MainScean);
    setPause(false);
}

// This does more than test: on false it has already asked for the menu scene, so a caller must not
// load another. WinFunction stores the number plus one, so winning the last level is what normally
// leads here.
bool INGameUIManager::storedLevelPlayable() {
    const int levelNo = runtime().prefs().getInt(key::LevelNo);
    if (levelNo >= 0 && levelNo < kLevelsPerMode) return true;
    runtime().log().writef("LevelNo {} names no level: back to MainScean", levelNo);
    if (const auto& loader = scene_loader::SceneLoader::current()) loader->load(scene::MainScean);
    return false;
}

void INGameUIManager::AgainTry() {
    if (storedLevelPlayable())
        if (const auto& loader = scene_loader::SceneLoader::current())
            loader->load(scene::TimeLineScean);
    setPause(false);
}

void INGameUIManager::nextLevel() {
    // The number is not advanced here, because WinFunction already stored the next one.
    if (storedLevelPlayable()) runtime().scenes().load(build::TimeLineScean);
    setPause(false);
}

void INGameUIManager::HeatFull() {
    // The slider is not touched here; onFrame shows the new value, with that frame's gain added.
    HeatFLoat = 0.2f;
}

void INGameUIManager::CollectCoin() {
    // Heat is reset before the audio check, so a pickup cools the engine even without a source.
    HeatFLoat = 0.2f;
    if (!audioSource_Obj) return;
    audioSource_Obj->clip = CoinSound;
    audioSource_Obj->play();
}

// This shares one source with the objective's voice-over and the coin sound, so the winning clip
// takes the place of whichever was set.
void INGameUIManager::WiningSound() {
    if (!audioSource_Obj) return;
    audioSource_Obj->clip = winningClip;
    audioSource_Obj->play();
}

void INGameUIManager::InterstitialFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->InterstialAdImpression();
}

}  // namespace game
