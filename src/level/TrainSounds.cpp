// The train's and the line's sounds; see TrainSounds.h. Volumes are eased over a tenth of a
// second so that a step in the controls never makes a step in the sound.
#include "level/TrainSounds.h"

#include <algorithm>
#include <cmath>

#include "level/CollisionDetection.h"

namespace game {
namespace {

constexpr float kEase = 0.1f;      // seconds for a loop's volume to go most of the way
constexpr float kSilent = 0.002f;  // a loop eased below this stops
constexpr float kSteepest =
    0.15f;  // no line climbs more than this; a jump in place reads as no more

}  // namespace

engine::AudioSource& TrainSounds::source(std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    auto& s = object().add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = std::move(clip), .loop = loop, .outputGroup = "Sound"});
    s.volume = 0.0f;
    return s;
}

void TrainSounds::onFirstFrame() {
    engine_ = &source(EngineLoop, true);
    wheels_ = &source(RailJoints, true);
    squeal_ = &source(BrakeSqueal, true);
    bell_ = &source(CrossingBell, true);
    passing_ = &source(PassingTrain, true);
    crash_ = &source(CrashSound, false);
    lose_ = &source(LoseJingle, false);
    if (engine::SceneObject* engine = runtime().findWithTag("TrainEngine"))
        loco_ = engine->get<rail::Locomotive>();
    if (loco_) {
        lastOdometer_ = loco_->distanceTravelled();
        lastHeight_ = loco_->object().transform().position().y;
    }
    runtime().forEachObject([&](engine::SceneObject& o) {
        rail::Locomotive* other = o.get<rail::Locomotive>();
        if (other && other != loco_.get() && o.tag != "TrainEngine") others_.emplace_back(other);
    });
}

void TrainSounds::onFrame() {
    const float dt = runtime().clock().delta();
    if (!squeal_) return;
    if (const rail::Locomotive* loco = loco_.get()) {
        engineSound(*loco, dt);
        wheels(*loco, dt);
        line(*loco, dt);
    }
    outcome();
}

void TrainSounds::follow(engine::AudioSource& loop, float target, float pitch, float dt) {
    if (!loop.clip) return;
    // Eased on real time, so that a loop still fades while the game stands still.
    const float step = 1.0f - std::exp(-std::max(dt, runtime().clock().unscaledDelta()) / kEase);
    loop.volume += (target - loop.volume) * step;
    loop.pitch = pitch;
    if (target > 0.0f && !loop.isPlaying()) {
        loop.volume = std::max(loop.volume, kSilent);
        loop.play();
    } else if (target <= 0.0f && loop.volume < kSilent && loop.isPlaying()) {
        loop.volume = 0.0f;
        loop.stop();
    }
}

void TrainSounds::engineSound(const rail::Locomotive& loco, float dt) {
    const float share = std::clamp(std::abs(loco.speed()) / loco.ratings().topSpeed(), 0.0f, 1.0f);
    const bool running = loco.enginesOn && !loco.emergencyBrakes;
    const float throttle = running ? std::clamp(loco.throttle, 0.0f, 1.0f) : 0.0f;
    switch (Kind) {
        case EngineKind::Electric:
            // The motors' whine climbs with the wheels' speed and swells under power.
            follow(*engine_, running ? 0.12f + 0.28f * share + 0.2f * throttle : 0.0f,
                   0.55f + 0.95f * share, dt);
            break;
        case EngineKind::Diesel:
            // The engine's speed follows the throttle first, the train's speed a little.
            follow(*engine_, running ? 0.22f + 0.25f * throttle + 0.13f * share : 0.0f,
                   0.7f + 0.5f * throttle + 0.3f * share, dt);
            break;
        case EngineKind::Steam: {
            // The loop is one turn of the driving wheels at ClipSpeed, so at speed v it plays
            // at v / ClipSpeed to turn with them.
            const float v = std::abs(loco.speed());
            follow(*engine_, running && v > 0.3f ? 0.15f + 0.5f * throttle + 0.1f * share : 0.0f,
                   v / ClipSpeed, dt);
            break;
        }
    }
}

void TrainSounds::wheels(const rail::Locomotive& loco, float dt) {
    // The loop passes one joint at ClipSpeed; at speed v, v / ClipSpeed passes one every
    // JointSpacing metres (the clip is made for the spacing the scene set).
    const float v = std::abs(loco.speed());
    const float share = std::clamp(v / loco.ratings().topSpeed(), 0.0f, 1.0f);
    follow(*wheels_, v > 0.3f ? 0.12f + 0.4f * share : 0.0f, v / ClipSpeed, dt);
}

void TrainSounds::line(const rail::Locomotive& loco, float dt) {
    const float kmh = loco.speedKmh();
    // Braking: the brake is on, or the train slows faster than the climb and the rolling
    // resistance would slow it (the autopilot sets its brake for the physics steps only). The
    // climb is read from how far the engine rose over the metres it ran.
    const float height = loco.object().transform().position().y;
    const float ran = loco.distanceTravelled() - lastOdometer_;
    if (ran > 0.05f) {
        climb_ = std::clamp((height - lastHeight_) / ran, -kSteepest, kSteepest);
        lastOdometer_ = loco.distanceTravelled();
        lastHeight_ = height;
    }
    if (dt > 0.0f) {
        const float decel = (lastSpeed_ - std::abs(loco.speed())) / dt - rail::kGravity * climb_ -
                            loco.ratings().rollingResistance;
        slowing_ += (decel - slowing_) * std::min(1.0f, dt / 0.2f);
    }
    lastSpeed_ = std::abs(loco.speed());
    const bool braking = loco.brake > 0.05f || loco.emergencyBrakes || slowing_ > 0.45f;
    const float squeal =
        braking && kmh > SquealKmh ? 0.2f + 0.3f * std::min(1.0f, (kmh - SquealKmh) / 60.0f) : 0.0f;
    follow(*squeal_, squeal, 0.92f + 0.16f * std::min(1.0f, kmh / 120.0f), dt);

    const glm::vec3 at = loco.object().transform().position();
    const double now = runtime().clock().unscaledTime();
    if (RedLamp && RedLamp->isKeywordEnabled("_EMISSION")) lampLitAt_ = now;
    float nearest = BellReach;
    for (const glm::vec3& c : Crossings) nearest = std::min(nearest, glm::distance(at, c));
    // Blinking: lit within the last blink cycle (0.5 s lit, 0.5 s dark).
    const bool blinking = now - lampLitAt_ < 1.2;
    follow(*bell_, blinking && nearest < BellReach ? 0.5f * 60.0f / (60.0f + nearest) : 0.0f, 1.0f,
           dt);

    float other = PassingReach;
    float otherKmh = 0.0f;
    for (const engine::Ref<rail::Locomotive>& o : others_) {
        if (!o || !o->isActiveAndEnabled()) continue;
        const float d = glm::distance(at, o->object().transform().position());
        if (d < other) {
            other = d;
            otherKmh = o->speedKmh();
        }
    }
    const float rumble = other < PassingReach && otherKmh > 1.0f
                             ? 0.55f * 25.0f / (25.0f + other) * std::min(1.0f, otherKmh / 40.0f)
                             : 0.0f;
    follow(*passing_, rumble, 0.8f + 0.4f * std::min(1.0f, otherKmh / 100.0f), dt);
}

void TrainSounds::outcome() {
    const CollisionDetection* run = CollisionDetection::Instance.get();
    if (!run) return;
    if (!crashed_ && !run->Win) {
        crashed_ = true;
        crash_->volume = 0.9f;
        if (crash_->clip) crash_->play();
    }
    if (!lost_ && crashed_ && run->WaterFall && run->WaterFall->activeInHierarchy()) {
        lost_ = true;
        lose_->volume = 0.6f;
        if (lose_->clip) lose_->play();
    }
}

}  // namespace game
