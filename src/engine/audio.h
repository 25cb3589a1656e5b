// Audio: clips, sources, the mixer and the module that keeps them (rt.audio()). The runtime is
// headless and makes no sound itself: the module keeps a record of every play (tests read it)
// and lists the voices that are audible right now, each with its clip, playback position and
// effective gain, so the desktop app can mirror them to a real device.
//
// A source plays its clip on real time (a game standing still at time scale 0 still sounds),
// advancing in its own per-frame callback by the frame's length times its pitch (a pitch of 2
// plays an octave up and twice as fast). A clip starts at position 0 in the frame of its play(),
// whichever callback ran first in that frame, so a player hears it from its first sample. A
// disabled source, or one on an inactive object, is silent and keeps its place; enabled again, it
// resumes from there (the game disables and re-enables every source on each paused frame). play()
// always starts from the beginning, even on a disabled source, which then starts sounding when it
// is enabled. A clip that is not looping stops at its end and isPlaying() turns false.
//
// Gain: a source's volume (0..1) times its output group's mixer level, 10^(dB / 20). The mixer
// exposes float parameters in decibels; each group follows one parameter. -80 dB and below is
// silence; a source without a group, or with a group the mixer does not know, plays at 0 dB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/recent.h"

namespace engine {

class Runtime;
class Log;

// PCM sound: interleaved samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds; 0 for an empty or malformed clip.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

class AudioMixer {
  public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(Log& log) : log_(log) {}

    // Adds (or resets) an exposed parameter.
    void expose(std::string parameter, float dB = 0.0f);
    // Routes a group (an output group name of sources) through a parameter.
    void addGroup(std::string group, std::string parameter);
    // Sets an exposed parameter, clamped to kSilentDb..kMaxDb. An unknown parameter or a value
    // that is not a number is logged and changes nothing (returns false).
    bool setFloat(std::string_view parameter, float dB);
    std::optional<float> getFloat(std::string_view parameter) const;
    // The linear gain of a group: 0 at or below kSilentDb, 1 for an unknown group.
    float groupGain(std::string_view group) const;

  private:
    Log& log_;
    std::map<std::string, float, std::less<>> parameters_;
    std::map<std::string, std::string, std::less<>> groups_;
};

// Settings of a source, for `add<AudioSource>(AudioSourceDef{.clip = click, .outputGroup =
// "Sound"})`.
struct AudioSourceDef {
    std::shared_ptr<const AudioClip> clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    std::string outputGroup = {};
    bool playOnCreate = false;
    float pitch = 1.0f;
};

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioSourceDef def);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    std::string outputGroup;
    bool playOnCreate = false;  // starts playing once, when first created
    // Playback rate: kMinPitch..kMaxPitch (values outside are clamped when played).
    float pitch = 1.0f;
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;
    float effectivePitch() const;

    // From the start. Without a clip (or with an empty one) it logs and plays nothing.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // How many times play() has started the clip: a platform mirror tells a replay by it.
    std::uint64_t plays() const { return plays_; }
    // Playback position in seconds.
    float time() const { return position_; }

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    bool playing_ = false;
    float position_ = 0.0f;
    std::uint64_t playFrame_ = 0;  // the clock's frame count at the latest play()
    std::uint64_t plays_ = 0;
};

class Audio {
  public:
    // One play() that started a clip.
    struct Played {
        std::string clip;
        std::string source;  // the source's object name
        double time;         // unscaled time of the play
    };
    // A source that sounds right now.
    struct Voice {
        const AudioSource* source;
        const AudioClip* clip;
        float position;  // seconds
        float gain;      // volume times the group's mixer level
        bool loop;
        float pitch;  // the source's effective pitch
    };

    explicit Audio(Runtime& runtime);

    AudioMixer& mixer() { return mixer_; }
    // The latest plays (at least kKeptPlays), oldest first, for tests and QA.
    static constexpr std::size_t kKeptPlays = 1000;
    const std::vector<Played>& played() const { return played_.items(); }
    void clearPlayed() { played_.clear(); }
    // Fills `out` (cleared first) with the audible voices, in creation order of their sources.
    void voices(std::vector<Voice>& out) const;
    std::vector<Voice> voices() const;
    // Every created source not yet destroyed, in creation order, on active objects or not.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Kept by AudioSource.
    void attach(AudioSource& source);
    void detach(const AudioSource& source);
    void recordPlay(const AudioSource& source);

  private:
    Runtime& runtime_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;  // created and not yet destroyed, in creation order
    Recent<Played> played_{kKeptPlays};
};

}  // namespace engine
