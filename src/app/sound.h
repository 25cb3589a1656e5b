// Sound through OpenAL: the engine's audio module says which sources play which clips at
// what volume; this mirrors that onto OpenAL sources once a frame. A clip's samples are
// uploaded to one OpenAL buffer the first time it plays and kept; each engine source gets its
// own OpenAL source while it is audible, started at the engine's playback position (so a
// paused source resumes where it stood), and gives it back when it falls silent. The mixer's
// group levels ("MusicMixer", "SoundMixer", in decibels) are already in each voice's gain. A
// missing audio device (or a build without OpenAL) means silence and one log line; the game never
// fails for want of sound.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace app {

// One engine source that should be heard this frame.
struct Voice {
    const void* source = nullptr;    // identity of the engine source
    const void* clip = nullptr;      // identity of its clip
    std::span<const float> samples;  // interleaved, [-1, 1]
    int channels = 1;
    int sampleRate = 44100;
    float position = 0.0f;  // seconds into the clip; a jump back restarts a clip that does not loop
    float gain = 1.0f;      // linear, after the mixer
    bool loop = false;
};

class Sound {
  public:
    explicit Sound(engine::Log& log);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool available() const;
    // Silences everything (the game is out of view) or brings the sound back.
    void setMuted(bool muted);
    // Reads the runtime's audio and mirrors it.
    void update(engine::Runtime& rt);
    // Mirrors exactly these voices: new ones start, changed ones follow, missing ones stop.
    void play(std::span<const Voice> voices);

  private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::vector<engine::Audio::Voice> engineVoices_;
};

}  // namespace app
