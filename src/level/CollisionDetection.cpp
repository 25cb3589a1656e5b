// The run's outcome on the train; see CollisionDetection.h. Contacts are tested in a fixed
// order (crash, diamond, slow-down marker); an object has one tag, so at most one applies.
// The win step writes its keys in the order the menu and the analytics expect: the advanced
// "LevelNo" first, then the unlock, the mode's counter and the coins.
#include "level/CollisionDetection.h"

#include <string>

#include "ads/GoogleAdMobController.h"
#include "analytics/FBAnalytics.h"
#include "analytics/analytics_vocabulary.h"
#include "engine/tweens.h"
#include "level/INGameUIManager.h"
#include "shell/coin_credit.h"
#include "shell/gamemanager.h"
#include "shell/haptic_pulse.h"
#include "shell/keys.h"

namespace game {

// Turns the train's contacts into the outcome of the run and books the result. A trigger contact
// can lead to crash, which stops the train and starts lossPanel, while WinFunction stores the
// progress and reward at once and leaves the panel to winPanel. Two flags guard the win: crash
// clears Win, and Istrue lets it be booked once. PlayVFX is offered here by name because crash
// schedules it through a string, so both strings have to match.
bool CollisionDetection::operation(std::string_view name, bool run) {
    return offer(this, name, run, {{"PlayVFX", &CollisionDetection::PlayVFX}});
}

void CollisionDetection::onCreate() {
    Instance = this;
    if (auto* ads = GoogleAdMobController::of(runtime()))
        subscribe(ads->MRECLoaded, [this] { MRECImpressionFunction(); });
}

void CollisionDetection::onFirstFrame() {
    TrainRb = object().get<engine::Rigidbody>();
    Istrue = true;
    // Looked up only for a spline train. crash chooses by the same flag and accepts a missing
    // component in either case.
    if (Spline) train = object().get<rail::SplineLocomotive>();
    PhyTrain = object().get<rail::PhysicsTrain>();
}

void CollisionDetection::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.object();
    if (hit.tag == "Hurdel" || hit.tag == "EndMaxPoint") crash(hit);
    if (hit.tag == "Diamond") {
        if (engine::SceneObject* effect = hit.child("Partical")) effect->setActive(true);
        if (engine::SceneObject* gem = hit.child("Diamond")) gem->setActive(false);
        if (auto* hud = runtime().findObjectOf<INGameUIManager>()) hud->CollectCoin();
        runtime().log().write("Diamonds");
    }
    if (hit.tag == "SlowMassage" && SlowDownMassage) {
        SlowDownMassage->setActive(true);
        runtime()
            .tweens()
            .scale(SlowDownMassage->transform(), glm::vec3(1.0f), 0.5f)
            .from(glm::vec3(0.0f))
            .ease(engine::Ease::Linear);
        // The pulse starts beside the grow-in; both run, the later one is what shows.
        ScaleText();
    }
}

const char* CollisionDetection::reasonFor(const engine::SceneObject& hit) {
    if (hit.tag == "EndMaxPoint") return "End of the line";
    for (const engine::SceneObject* o = &hit; o; o = o->parent()) {
        if (o->tag == "MaxCar") return "Vehicle on the crossing";
        if (o->name.starts_with("NPCTrain_")) return "Red signal passed";
    }
    return "Obstacle on the track";
}

void CollisionDetection::crash(const engine::SceneObject& hit) {
    // One loss per run: the engine stands where it crashed, and what it hit may go on touching
    // it (the rest of a train running past), which must not show and report the loss again.
    if (!Win) return;
    crashReason_ = reasonFor(hit);
    if (CrashReason) CrashReason->text = crashReason_;
    // The engine stops where it touched the obstacle: braking from line speed would carry it
    // a hundred metres on, through the very train or vehicle it hit.
    if (auto* loco = object().get<rail::Locomotive>()) loco->setSpeed(0.0f);
    if (Spline) {
        if (train) {
            train->emergencyBrakes = true;
            train->enginesOn = false;
        }
    } else {
        if (PhyTrain) {
            PhyTrain->emergencyBrakes = true;
            PhyTrain->enginesOn = false;
        }
        for (auto& body : ContanerRB)
            if (body) body->isKinematic = true;
    }
    if (DestroyVFX1) DestroyVFX1->play();
    pulseHaptics(runtime());
    Win = false;
    invoke("PlayVFX", 3.0f);
    startRoutine(lossPanel());
}

engine::Routine CollisionDetection::lossPanel() {
    co_await engine::wait(1.5);
    if (WaterFall) WaterFall->setActive(true);
    showMrec();
    const std::string level = levelLabel(runtime().prefs().getInt(key::LevelNo));
    runtime().service<progression_analytics::ProgressionAnalytics>().addProgressionEvent(
        ProgressionStatus::Fail, "", level, "Fail");
    if (auto* analytics = FBAnalytics::of(runtime()))
        analytics->LevelFail(level + " CityLevelUnlock");
}

void CollisionDetection::WinFunction() {
    if (!Istrue || !Win) return;
    startRoutine(winPanel());
    Istrue = false;
    if (auto* hud = runtime().findObjectOf<INGameUIManager>()) hud->WiningSound();
    pulseHaptics(runtime());

    engine::Prefs& prefs = runtime().prefs();
    Level = prefs.getInt(key::LevelNo) + 1;
    prefs.setInt(key::LevelNo, Level);
    j = prefs.getInt(key::LevelNo);

    // After the last level of a mode there is no next level to go to.
    if (Level >= kLevelsPerMode && NextButton) NextButton->setActive(false);
    std::string_view counterKey;
    if (prefs.getInt(key::MoodName) == 0) {
        if (auto* keeper = gamemanager::of(runtime())) keeper->setCityLevel(Level, 1);
        if (auto* analytics = FBAnalytics::of(runtime()))
            analytics->LevelComplete(levelLabel(prefs.getInt(key::LevelNo)) + " CityLevelUnlock");
        runtime().log().write("CityLevelUnlock");
        counterKey = key::UnlockLvlNumber;
    } else {
        if (auto* keeper = gamemanager::of(runtime())) keeper->setHillLevel(Level, 1);
        if (auto* analytics = FBAnalytics::of(runtime()))
            analytics->LevelComplete(levelLabel(prefs.getInt(key::LevelNo)) + " HillLevelUnlock");
        runtime().log().write("HillLevelUnlock");
        counterKey = key::UnlockHillLvlNumber;
    }
    prefs.setInt(counterKey, prefs.getInt(counterKey) + 1);

    coins += 300;
    if (auto* hud = runtime().findObjectOf<INGameUIManager>(); hud && hud->coin)
        hud->coin->text = std::to_string(coins);
    // Near the largest balance fewer coins go in than the reward; the report says what did.
    const std::int32_t credited = addCoins(prefs, coins);
    runtime().service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        ResourceFlow::Source, kCurrency, static_cast<float>(credited), "Level Win Reward", kCoins);

    for (auto& effect : VictoryParticals)
        if (effect) effect->play();
    Istrue = false;
}

engine::Routine CollisionDetection::winPanel() {
    co_await engine::wait(2.5);
    if (Win_Panel) Win_Panel->setActive(true);
    showMrec();
    runtime().service<progression_analytics::ProgressionAnalytics>().addProgressionEvent(
        ProgressionStatus::Complete, "", levelLabel(runtime().prefs().getInt(key::LevelNo)), "Win");
}

void CollisionDetection::showMrec() {
    GoogleAdMobController* ads = GoogleAdMobController::of(runtime());
    if (!ads) return;
    ads->ShowMREC("bottomleft");
    mrecShown_ = true;
}

void CollisionDetection::onDestroy() {
    // The controller outlives every level except while the whole game shuts down.
    if (auto* ads = GoogleAdMobController::of(runtime()); ads && mrecShown_) ads->HideMREC();
}

// Grows to 1.5 in one second and shrinks back in the next, repeating without end because of the
// -1.
void CollisionDetection::ScaleText() {
    if (!SlowDownMassage) return;
    runtime()
        .tweens()
        .scale(SlowDownMassage->transform(), glm::vec3(1.5f), 1.0f)
        .from(glm::vec3(1.0f))
        .ease(engine::Ease::Linear)
        .loops(-1, engine::Loop::Yoyo);
}

void CollisionDetection::PlayVFX() {
    if (DestroyVFX2) DestroyVFX2->play();
}

void CollisionDetection::MRECImpressionFunction() {
    if (auto* analytics = FBAnalytics::of(runtime())) analytics->MRECAdImpression();
}

}  // namespace game
