// CollisionDetection: the player's train handler, on the engine object (tag "TrainEngine").
// It turns the engine's contacts into the run's events: an obstacle ("Hurdel") or the track
// end ("EndMaxPoint") is a crash, a "Diamond" is collected, a "SlowMassage" marker shows the
// slow-down message. The platform check (WInCheacker) calls WinFunction, which stores what a
// win earns and reports it. Timing: a crash stops the engine dead where it touched, brakes and
// plays the first effect at once, shows the loss panel after 1.5 s and the second effect after
// 3 s; a win shows its panel 2.5 s after the win step. A run has at most one win, and none
// after a crash; it has at most one crash too (a crash after the win included). The medium
// rectangle that either panel asks for is hidden again when the level goes, so that it never stays
// over the next scene; its impressions are reported here, once per load.
//
// A crash also says why, in CrashReason under the loss panel's title: "Red signal passed" (the
// other train a signal protects), "Vehicle on the crossing" (a road vehicle, tagged "MaxCar"),
// "End of the line" (the track end) or "Obstacle on the track" (anything else tagged "Hurdel").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/rigidbody.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "services/rail/physics_train.h"
#include "services/rail/spline_locomotive.h"

namespace game {

class CollisionDetection : public engine::Behaviour {
  public:
    inline static engine::Ref<CollisionDetection> Instance;

    engine::Ref<engine::Rigidbody> TrainRb;
    std::vector<engine::Ref<engine::Rigidbody>> ContanerRB;  // wagons frozen at a physics crash
    bool Break = false;
    engine::Ref<engine::SceneObject> ParkCamera;
    bool Win = true;  // the run can still be won; a crash clears it for good
    engine::Ref<engine::SceneObject> SlowDownMassage;
    engine::Ref<engine::ParticleSystem> DestroyVFX1;
    engine::Ref<engine::ParticleSystem> DestroyVFX2;
    std::vector<engine::Ref<engine::ParticleSystem>> VictoryParticals;
    engine::Ref<engine::SceneObject> Win_Panel;
    engine::Ref<engine::SceneObject> WaterFall;  // the loss panel
    std::int32_t Level = 0;
    std::int32_t j = 0;
    bool Istrue = false;  // the win is still to be handled
    std::int32_t coins = 0;
    bool Spline = false;  // driven as a spline locomotive (else as a physics train)
    engine::Ref<rail::SplineLocomotive> train;
    engine::Ref<rail::PhysicsTrain> PhyTrain;
    engine::Ref<engine::SceneObject> NextButton;
    engine::Ref<engine::Text> CrashReason;  // the line under "Crashed!"

    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    void WinFunction();
    void ScaleText();
    void PlayVFX();
    void MRECImpressionFunction();

    // Over: crashed, or the win has been handled.
    bool runOver() const { return !Win || (started() && !Istrue); }

    bool operation(std::string_view name, bool run) override;

    // Why the run crashed, in the words CrashReason shows; empty before a crash.
    const std::string& crashReason() const { return crashReason_; }
    // The words for a crash into `hit`.
    static const char* reasonFor(const engine::SceneObject& hit);

  private:
    void crash(const engine::SceneObject& hit);
    engine::Routine lossPanel();
    engine::Routine winPanel();
    void showMrec();

    bool mrecShown_ = false;  // an outcome panel asked for the medium rectangle
    std::string crashReason_;
};

}  // namespace game
