// Sound through OpenAL: the engine's audio module says which sources play which clips at what
// volume and pitch; this mirrors that onto OpenAL sources once a frame. A clip's samples are
// uploaded to one OpenAL buffer the first time it plays and kept; each engine source gets its
// own OpenAL source while it plays. The mixer's group levels ("MusicMixer", "SoundMixer", in
// decibels) are already in each voice's gain.
//
// Nothing starts or stops on a step in the waveform:
// - a clip played from its start begins at its first sample, at full gain (clips begin at zero);
// - a source that is held (playing but disabled, as every source is while a level is paused)
//   is faded out through OpenAL's own gain ramp and then paused with OpenAL's pause, so it
//   resumes exactly where it was, faded in again;
// - a source that is stopped, replayed or destroyed mid-clip is faded out before its OpenAL
//   source stops; a clip that ends by itself is left to play out its last samples;
// - a source that starts sounding mid-clip (enabled while it plays) is faded in.
// A fade lasts one OpenAL mixing update on the desktop (OpenAL ramps every gain change over
// it) and 8 ms in the browser (whose OpenAL would set the gain at once, so the source's Web
// Audio gain glides instead); the source is let go kFadeUpdates frames later.
//
// Capture: made with a WAV path, the mirror opens OpenAL's loopback device instead of a real
// one and renders the mix itself, as much of it each update as the frame lasted (the runtime's
// unscaled frame time), into 44.1 kHz stereo; the file is written when the mirror is destroyed.
// Tests read the samples directly. A missing audio device (or a build
// without OpenAL) means silence and one log line; the game never fails for want of sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace app {

// One engine source that plays this frame.
struct Voice {
    const void* source = nullptr;    // identity of the engine source
    const void* clip = nullptr;      // identity of its clip
    std::span<const float> samples;  // interleaved, [-1, 1]
    int channels = 1;
    int sampleRate = 44100;
    float position = 0.0f;  // seconds into the clip, where a new OpenAL source starts
    float gain = 1.0f;      // linear, after the mixer
    float pitch = 1.0f;     // playback rate
    bool loop = false;
    bool held = false;        // playing but not heard (disabled): paused, to resume where it was
    std::uint64_t plays = 0;  // the engine source's play count: a new one restarts the clip
};

class Sound {
  public:
    static constexpr int kCaptureRate = 44100;
    static constexpr int kFadeUpdates = 2;

    // Rendering the mix offline (see the top of this file), into `wavPath` when it is not
    // empty (else it is only kept in memory, for captured()).
    struct Capture {
        std::string wavPath;
    };
    // Plays on the default audio device, or captures the mix.
    explicit Sound(engine::Log& log, std::optional<Capture> capture = std::nullopt);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool available() const;
    // Silences everything (the game is out of view) or brings the sound back.
    void setMuted(bool muted);
    // Reads the runtime's audio and mirrors it; while capturing, renders the frame's length.
    void update(engine::Runtime& rt);
    // Mirrors exactly these voices: new ones start, changed ones follow, missing ones stop.
    void play(std::span<const Voice> voices);

    // Capture only: renders `seconds` more of the mix.
    void render(double seconds);
    // The captured mix so far: interleaved stereo in [-1, 1] at kCaptureRate.
    const std::vector<float>& captured() const { return captured_; }

  private:
    struct Device;
    void openLoopback(std::string wavPath);
    engine::Log& log_;
    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;       // as mirrored at the latest update
    std::vector<Voice> frameVoices_;  // update()'s list, kept to save allocations
    std::string wavPath_;
    std::vector<float> captured_;
    double renderedSeconds_ = 0.0;
    double wantedSeconds_ = 0.0;
};

// Writes interleaved float samples as a 16-bit PCM WAV file; false when it cannot.
bool writeWavFile(const std::string& path, std::span<const float> samples, int channels,
                  int sampleRate);

}  // namespace app
