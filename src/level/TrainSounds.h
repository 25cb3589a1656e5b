// TrainSounds: what the player hears of the train and the line while driving, on an object of
// its own in the level. Every frame, from the shown train's locomotive (tag "TrainEngine"):
// - the engine: an electric or diesel loop whose pitch and volume follow the speed and the
//   throttle; for a steam engine a loop of one turn of its driving wheels (four exhaust beats)
//   whose pitch follows the wheels, so that the beats keep step with them, louder with the
//   throttle open; it dies away once the engines are switched off;
// - the wheels: a loop of the axles' clicks over one rail joint, at a pitch that makes it pass
//   a joint every JointSpacing metres at the train's speed;
// - the brakes: a squeal while braking above SquealKmh, louder the faster the train goes (a
//   train that slows faster than its climb and rolling resistance would slow it counts as
//   braking);
// - the crossing's bell while the red lamps blink, louder as the train nears the crossing;
// - another train's rumble while one runs, louder the nearer it is;
// - the run's end: the crash sound when the run is lost to a crash and the lose jingle when
//   the loss panel shows.
// The sources are made on the first frame, from the clips set then. Loops start when first needed
// and fade to nothing before they stop. Every source plays in the "Sound" group, so the sound
// slider carries them all.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/material.h"
#include "engine/runtime.h"
#include "services/rail/locomotive.h"

namespace game {

class TrainSounds : public engine::Behaviour {
  public:
    enum class EngineKind { Electric, Diesel, Steam };

    // Clips, set by the scene. EngineLoop is the electric or diesel loop, or the steam
    // engine's wheel turn; the steam loop lasts one turn and the joints loop one joint at
    // ClipSpeed.
    std::shared_ptr<const engine::AudioClip> EngineLoop, RailJoints, BrakeSqueal, CrossingBell,
        PassingTrain, CrashSound, LoseJingle;
    EngineKind Kind = EngineKind::Electric;
    // Where the level's road crossings are, and the lamp material their lamps blink with.
    std::vector<glm::vec3> Crossings;
    std::shared_ptr<engine::Material> RedLamp;

    static constexpr float ClipSpeed = 12.0f;  // m/s at which the wheel-bound loops play at pitch 1
    // Axles of the engine's two bogies, metres behind its front; each clicks over every joint.
    static constexpr std::array<float, 4> Axles{0.0f, 2.4f, 9.6f, 12.0f};
    float JointSpacing = 25.0f;   // metres of rail between joints
    float SquealKmh = 10.0f;      // no squeal at or below this speed
    float DriverRadius = 0.85f;   // metres, a steam engine's driving wheels
    float BellReach = 1500.0f;    // metres from a crossing beyond which its bell is not heard
    float PassingReach = 400.0f;  // metres from another train beyond which it is not heard

    void onFirstFrame() override;
    void onFrame() override;

    // What the loops are set to now (0 while silent), for tests.
    float engineVolume() const { return playingVolume(engine_); }
    float enginePitch() const { return engine_ ? engine_->pitch : 1.0f; }
    float wheelsPitch() const { return wheels_ ? wheels_->pitch : 1.0f; }
    float wheelsVolume() const { return playingVolume(wheels_); }
    float squealVolume() const { return playingVolume(squeal_); }
    float bellVolume() const { return playingVolume(bell_); }
    float passingVolume() const { return playingVolume(passing_); }

  private:
    static float playingVolume(const engine::AudioSource* s) {
        return s && s->isPlaying() ? s->volume : 0.0f;
    }
    engine::AudioSource& source(std::shared_ptr<const engine::AudioClip> clip, bool loop);
    // Eases a loop's volume towards `target` and starts or stops it as it rises from or falls
    // to silence.
    void follow(engine::AudioSource& loop, float target, float pitch, float dt);
    void engineSound(const rail::Locomotive& loco, float dt);
    void wheels(const rail::Locomotive& loco, float dt);
    void line(const rail::Locomotive& loco, float dt);
    void outcome();

    engine::Ref<rail::Locomotive> loco_;
    std::vector<engine::Ref<rail::Locomotive>> others_;
    engine::AudioSource* engine_ = nullptr;
    engine::AudioSource* wheels_ = nullptr;
    engine::AudioSource* squeal_ = nullptr;
    engine::AudioSource* bell_ = nullptr;
    engine::AudioSource* passing_ = nullptr;
    engine::AudioSource* crash_ = nullptr;
    engine::AudioSource* lose_ = nullptr;
    double lampLitAt_ = -1e9;
    float lastSpeed_ = 0.0f;  // m/s at the previous frame
    float slowing_ = 0.0f;    // deceleration beyond the climb's, m/s^2, eased over 0.2 s
    float climb_ = 0.0f;      // rise per metre run, the sine of the climb
    float lastOdometer_ = 0.0f, lastHeight_ = 0.0f;
    bool crashed_ = false, lost_ = false;
};

}  // namespace game
