// The mixer's levels, the playback clock of each source and the module's record of plays and
// list of audible voices (see audio.h for the rules they follow).
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

// ---- mixer ------------------------------------------------------------------------------

void AudioMixer::expose(std::string parameter, float dB) {
    // Exposing a name again overwrites its level, and groups that follow it pick up the new one,
    // because they refer to the parameter by name.
    parameters_[std::move(parameter)] = std::clamp(dB, kSilentDb, kMaxDb);
}

void AudioMixer::addGroup(std::string group, std::string parameter) {
    // Only the parameter's name is stored and groupGain looks it up on each call, so a group may
    // be added before its parameter is exposed; until then it plays at gain 1.
    groups_[std::move(group)] = std::move(parameter);
}

bool AudioMixer::setFloat(std::string_view parameter, float dB) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        log_.writef("Audio mixer has no exposed parameter \"{}\"; nothing changed", parameter);
        return false;
    }
    // This has to come before the clamp: comparisons with NaN are false, so std::clamp would let
    // it through and every gain computed from it would be NaN. Infinities are refused here too,
    // not clamped.
    if (!std::isfinite(dB)) {
        log_.writef("Audio mixer parameter \"{}\" given {} dB; it keeps {} dB", parameter, dB,
                    it->second);
        return false;
    }
    it->second = std::clamp(dB, kSilentDb, kMaxDb);
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

float AudioMixer::groupGain(std::string_view group) const {
    auto g = groups_.find(group);
    if (g == groups_.end()) return 1.0f;
    auto p = parameters_.find(g->second);
    if (p == parameters_.end()) return 1.0f;
    // -20 dB gives 0.1 and +20 dB gives 10. At -80 dB the formula would still give 0.0001, so the
    // floor is turned into an exact 0.
    return p->second <= kSilentDb ? 0.0f : std::pow(10.0f, p->second / 20.0f);
}

// ---- source -----------------------------------------------------------------------------

AudioSource::AudioSource(AudioSourceDef def)
    : clip(std::move(def.clip)),
      volume(def.volume),
      loop(def.loop),
      outputGroup(std::move(def.outputGroup)),
      playOnCreate(def.playOnCreate),
      pitch(def.pitch) {}

float AudioSource::effectivePitch() const {
    // The positive lower bound keeps the position moving forward, so a clip that does not loop
    // still reaches its end.
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

void AudioSource::onCreate() {
    runtime().audio().attach(*this);
    if (playOnCreate) play();
}

void AudioSource::onDestroy() {
    // The module holds plain pointers, so a source has to leave the list before it goes away.
    runtime().audio().detach(*this);
}

void AudioSource::play() {
    if (!clip || clip->length() <= 0.0f) {
        runtime().log().writef("Audio source on \"{}\" has no clip to play; nothing played",
                               object().name);
        // A refused play also ends a clip that was sounding, but leaves plays_ and the record
        // untouched.
        playing_ = false;
        return;
    }
    playing_ = true;
    position_ = 0.0f;
    // onFrame compares this stamp with the current frame, so the position stays at 0 whether
    // play() ran before or after it.
    playFrame_ = runtime().clock().frameCount();
    ++plays_;
    runtime().audio().recordPlay(*this);
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0.0f;
}

void AudioSource::onFrame() {
    if (!playing_) return;
    // The clip may have been swapped for a shorter one, or taken away, while it played.
    const float length = clip ? clip->length() : 0.0f;
    if (length <= 0.0f) {
        stop();
        return;
    }
    // Started in this frame: it sounds from its first sample when the frame is heard.
    if (playFrame_ == runtime().clock().frameCount()) return;
    position_ += runtime().clock().unscaledDelta() * effectivePitch();
    // Within a microsecond of the end counts as the end, so frame sums reach exact lengths.
    if (position_ + 1e-6f < length) return;
    if (loop) {
        // The remainder keeps the overshoot, so the loop stays in time: a 1 s clip that reaches
        // 1.02 s goes on from 0.02 s.
        position_ = std::fmod(position_, length);
    } else {
        stop();
    }
}

// ---- module -----------------------------------------------------------------------------

Audio::Audio(Runtime& runtime) : runtime_(runtime), mixer_(runtime.log()) {}

void Audio::attach(AudioSource& source) {
    sources_.push_back(&source);
}

void Audio::detach(const AudioSource& source) {
    std::erase(sources_, &source);
}

void Audio::recordPlay(const AudioSource& source) {
    // The names are copied, so an entry stays readable after its source or clip is gone. The clip
    // is dereferenced unchecked; play() has tested it by then.
    played_.push_back({source.clip->name, source.object().name, runtime_.clock().unscaledTime()});
}

void Audio::voices(std::vector<Voice>& out) const {
    out.clear();
    for (const AudioSource* s : sources_) {
        // isPlaying() stays true on a disabled source, which keeps its place, so being active is
        // tested separately.
        if (!s->alive() || !s->isPlaying() || !s->isActiveAndEnabled() || !s->clip) continue;
        const float gain = std::clamp(s->volume, 0.0f, 1.0f) * mixer_.groupGain(s->outputGroup);
        out.push_back({s, s->clip.get(), s->time(), gain, s->loop, s->effectivePitch()});
    }
}

std::vector<Audio::Voice> Audio::voices() const {
    std::vector<Voice> out;
    voices(out);
    return out;
}

}  // namespace engine
