// The level's TrainSounds object and its clips; see level_sounds.h.
#include "content/level_sounds.h"

#include "content/sound_synth.h"
#include "level/TrainSounds.h"
#include "services/rail/train_ratings.h"

namespace content {
namespace {

using Kind = game::TrainSounds::EngineKind;

// The engine of each garage train, in catalog order: Express, Commuter, Freight, Mountain,
// Bullet, Steam.
constexpr Kind kKinds[rail::kTrainCount] = {Kind::Electric, Kind::Electric, Kind::Diesel,
                                            Kind::Diesel,   Kind::Electric, Kind::Steam};

}  // namespace

// The samples are taken by value and moved, so a temporary buffer is not copied. channels must
// match how they are interleaved: at two channels, 2000 samples last as long as 1000 mono ones.
std::shared_ptr<const engine::AudioClip> synthClip(std::string name, std::vector<float> samples,
                                                   int channels) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = synth::kSampleRate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<const engine::AudioClip> hornClip() {
    static const auto clip = synthClip("Horn", synth::horn(), 2);
    return clip;
}

// The static clips are all made when the first level is built, whichever train is chosen, and
// later levels reuse the same pointers.
void buildLevelSounds(LevelBuild& build) {
    static const auto electric = synthClip("ElectricMotor", synth::electricMotor());
    static const auto diesel = synthClip("DieselEngine", synth::dieselEngine());
    using game::TrainSounds;
    static const auto chuffs = [] {
        const TrainSounds defaults;
        // Wheel circumference over clip speed gives the time of one turn: a radius of 1 at speed
        // 10 would give about 0.63. The radius comes from a default TrainSounds, so changing it on
        // the component leaves this clip as it is.
        return synthClip(
            "Chuffs", synth::chuffs(6.2831853f * defaults.DriverRadius / TrainSounds::ClipSpeed));
    }();
    static const auto joints = [] {
        const TrainSounds defaults;
        std::vector<float> at;
        // Distances become times at the clip's speed, so an axle 2 along at speed 10 would strike
        // at 0.2.
        for (float axle : TrainSounds::Axles) at.push_back(axle / TrainSounds::ClipSpeed);
        return synthClip("RailJoints",
                         synth::railJoints(defaults.JointSpacing / TrainSounds::ClipSpeed, at));
    }();
    static const auto squeal = synthClip("BrakeSqueal", synth::brakeSqueal());
    static const auto bell = synthClip("CrossingBell", synth::crossingBell());
    static const auto passing = synthClip("PassingTrain", synth::passingTrain());
    static const auto crash = synthClip("Crash", synth::crash());
    static const auto lose = synthClip("Lose", synth::lose());

    const int chosen = build.scene.runtime().prefs().getInt("Player");
    // A stored index outside the table, such as -1, falls back to electric, while 2 gives diesel.
    const Kind kind = chosen >= 0 && chosen < rail::kTrainCount ? kKinds[chosen] : Kind::Electric;
    engine::SceneObject& o = build.scene.create("TrainSounds");
    auto& sounds = o.add<game::TrainSounds>();
    sounds.Kind = kind;
    sounds.EngineLoop = kind == Kind::Diesel ? diesel : kind == Kind::Steam ? chuffs : electric;
    sounds.RailJoints = joints;
    sounds.BrakeSqueal = squeal;
    sounds.CrossingBell = bell;
    sounds.PassingTrain = passing;
    sounds.CrashSound = crash;
    sounds.LoseJingle = lose;
    // This is the same material the signals switch, so the component sees their red lamp's state
    // directly.
    sounds.RedLamp = build.redLamp;
    for (const CrossingData& c : build.level.crossings)
        sounds.Crossings.push_back(build.pointOn(c.place.track, c.place.at));
}

}  // namespace content
