// The OpenAL device, buffers and sources, the fades at every start, pause and stop, and the
// loopback capture into a WAV file.
#include "app/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/runtime.h"

#if TRAIN_GAME_AUDIO
#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
// The loopback device for offline rendering is an extension the browser's OpenAL lacks.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define TRAIN_GAME_AUDIO_LOOPBACK 1
#endif
#endif

namespace app {

#if TRAIN_GAME_AUDIO
namespace {

#if defined(__EMSCRIPTEN__)
// The browser's OpenAL sets a gain at once, a step in the waveform; the source's own Web Audio
// gain glides there over 8 ms instead, as OpenAL's own mixer does on the desktop.
EM_JS(void, glide_source_gain, (unsigned source, float gain), {
    var context = AL.currentCtx;
    var src = context && context.sources[source];
    if (!src) return;
    var param = src.gain.gain;
    var now = context.audioCtx.currentTime;
    param.cancelScheduledValues(now);
    param.setValueAtTime(param.value, now);
    param.linearRampToValueAtTime(gain, now + 0.008);
});
#endif

void setSourceGain(ALuint source, float gain) {
#if defined(__EMSCRIPTEN__)
    glide_source_gain(source, gain);
#else
    alSourcef(source, AL_GAIN, gain);
#endif
}

}  // namespace
#endif

bool writeWavFile(const std::string& path, std::span<const float> samples, int channels,
                  int sampleRate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto u32 = [&](std::uint32_t v) {
        const unsigned char b[4] = {
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    const auto u16 = [&](std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return std::fclose(f) == 0;
}

#if TRAIN_GAME_AUDIO

struct Sound::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Renders `frames` of the mix into `out`; set on the loopback device only.
    void (*renderSamples)(ALCdevice* device, ALCvoid* out, ALCsizei frames) = nullptr;

    // The OpenAL source of one engine source, and what it was last set to (each is set only
    // when it changes: the browser's OpenAL reschedules a source's sound at every pitch).
    struct Playing {
        ALuint source = 0;
        const void* clip = nullptr;
        std::uint64_t plays = 0;
        float gain = -1.0f;
        float pitch = -1.0f;
        int loop = -1;
        int pausing = -1;     // updates left before the pause, counting down; -1: not pausing
        bool paused = false;  // OpenAL-paused, at zero gain

        void setGain(float g) {
            if (g != gain) setSourceGain(source, gain = g);
        }
        void follow(const Voice& v) {
            if (v.pitch != pitch) alSourcef(source, AL_PITCH, pitch = v.pitch);
            if (int(v.loop) != loop)
                alSourcei(source, AL_LOOPING, (loop = v.loop) ? AL_TRUE : AL_FALSE);
        }
    };
    // A source on its way out: faded and stopped after a few updates, or playing out its end.
    struct Leaving {
        ALuint source = 0;
        int updatesLeft = 0;  // 0: plays out to its end
    };
    // A new clip may take a dead one's address; its sample data tells them apart.
    struct Buffer {
        ALuint buffer = 0;
        const float* data = nullptr;
        std::size_t samples = 0;
    };
    std::vector<std::pair<const void*, Buffer>> buffers;
    std::vector<std::pair<const void*, Playing>> playing;
    std::vector<Leaving> leaving;

    ALuint bufferOf(const Voice& v) {
        auto it = std::find_if(buffers.begin(), buffers.end(),
                               [&](const auto& b) { return b.first == v.clip; });
        if (it == buffers.end()) it = buffers.insert(buffers.end(), {v.clip, Buffer{}});
        Buffer& b = it->second;
        if (b.buffer && b.data == v.samples.data() && b.samples == v.samples.size())
            return b.buffer;
        if (!b.buffer) alGenBuffers(1, &b.buffer);
        std::vector<std::int16_t> pcm(v.samples.size() / static_cast<std::size_t>(v.channels) *
                                      static_cast<std::size_t>(v.channels));
        std::transform(v.samples.begin(), v.samples.begin() + static_cast<long>(pcm.size()),
                       pcm.begin(), [](float s) {
                           return static_cast<std::int16_t>(
                               std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
                       });
        const ALenum format = v.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b.buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                     std::max(v.sampleRate, 1));
        b.data = v.samples.data();
        b.samples = v.samples.size();
        return b.buffer;
    }

    // Lets an OpenAL source go without a step: one near its natural end plays out; any other
    // fades to silence and stops kFadeUpdates later.
    void leave(const Playing& p, bool loops, float secondsLeft) {
        ALint state = 0;
        alGetSourcei(p.source, AL_SOURCE_STATE, &state);
        const bool playsOut = !loops && !p.paused && p.pausing < 0 && secondsLeft < 0.1f;
        if (state != AL_PLAYING || playsOut) {
            leaving.push_back({p.source, 0});
            return;
        }
        setSourceGain(p.source, 0.0f);
        leaving.push_back({p.source, kFadeUpdates});
    }

    // One update of the sources on their way out.
    void tendLeaving() {
        for (auto it = leaving.begin(); it != leaving.end();) {
            ALint state = 0;
            alGetSourcei(it->source, AL_SOURCE_STATE, &state);
            const bool done =
                state != AL_PLAYING || (it->updatesLeft > 0 && --it->updatesLeft == 0);
            if (done) {
                alSourceStop(it->source);
                alDeleteSources(1, &it->source);
                it = leaving.erase(it);
            } else {
                ++it;
            }
        }
    }

    ~Device() {
        for (auto& [key, p] : playing) alDeleteSources(1, &p.source);
        for (Leaving& l : leaving) alDeleteSources(1, &l.source);
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

Sound::Sound(engine::Log& log, std::optional<Capture> capture) : log_(log) {
    if (capture) {
        openLoopback(std::move(capture->wavPath));
        return;
    }
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device) device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        log.write("Sound: no audio device; the game plays silent");
        return;
    }
    device_ = std::move(device);
}

void Sound::openLoopback(std::string wavPath) {
    engine::Log& log = log_;
    wavPath_ = std::move(wavPath);
#if TRAIN_GAME_AUDIO_LOOPBACK
    auto device = std::make_unique<Device>();
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open && device->renderSamples) device->device = open(nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kCaptureRate,
                                 0};
    if (device->device) device->context = alcCreateContext(device->device, attributes);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        log.write("Sound: OpenAL cannot render offline; the mix is not captured");
        return;
    }
    if (!wavPath_.empty()) log.writef("Sound: the mix is written to {}", wavPath_);
    device_ = std::move(device);
#else
    log.write("Sound: OpenAL cannot render offline; the mix is not captured");
#endif
}

Sound::~Sound() {
    if (!wavPath_.empty() && device_ && !writeWavFile(wavPath_, captured_, 2, kCaptureRate))
        log_.writef("Sound: could not write {}", wavPath_);
}

bool Sound::available() const {
    return device_ != nullptr;
}

void Sound::setMuted(bool muted) {
    // Changes the listener's gain only, so sources keep running and keep their own gains while
    // muted.
    if (device_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

void Sound::play(std::span<const Voice> voices) {
    if (!device_) return;
    Device& d = *device_;
    d.tendLeaving();
    const auto voiceOf = [&](const void* source) -> const Voice* {
        for (const Voice& v : voices)
            if (v.source == source) return &v;
        return nullptr;
    };
    const auto leave = [&](const Device::Playing& p, const Voice* v) {
        float left = 1.0f;
        bool loops = false;
        if (v) {
            ALfloat offset = 0.0f;
            alGetSourcef(p.source, AL_SEC_OFFSET, &offset);
            const float length =
                static_cast<float>(v->samples.size()) /
                static_cast<float>(std::max(v->channels, 1) * std::max(v->sampleRate, 1));
            left = (length - offset) / std::max(v->pitch, 0.05f);
            loops = v->loop;
        }
        d.leave(p, loops, left);
    };
    // Sources whose engine source no longer plays: their clip ended, or it was stopped or
    // destroyed. The clip is known from the previous update's voices.
    for (auto it = d.playing.begin(); it != d.playing.end();) {
        if (voiceOf(it->first)) {
            ++it;
            continue;
        }
        const Voice* before = nullptr;
        for (const Voice& v : voices_)
            if (v.source == it->first) before = &v;
        leave(it->second, before);
        it = d.playing.erase(it);
    }
    for (const Voice& v : voices) {
        if (v.samples.empty() || (v.channels != 1 && v.channels != 2)) continue;
        auto found = std::find_if(d.playing.begin(), d.playing.end(),
                                  [&](const auto& p) { return p.first == v.source; });
        if (found != d.playing.end() &&
            (found->second.clip != v.clip || found->second.plays != v.plays)) {
            leave(found->second, nullptr);
            d.playing.erase(found);
            found = d.playing.end();
        }
        if (found == d.playing.end()) {
            if (v.held) continue;
            // From the clip's start at full gain; from within it, faded in.
            const bool fromStart = v.position < 1e-3f;
            Device::Playing p{.clip = v.clip, .plays = v.plays};
            alGenSources(1, &p.source);
            alSourcei(p.source, AL_BUFFER, static_cast<ALint>(d.bufferOf(v)));
            p.follow(v);
            // A new source takes its first gain at once: it has sounded nothing yet.
            p.gain = fromStart ? v.gain : 0.0f;
            alSourcef(p.source, AL_GAIN, p.gain);
            alSourcef(p.source, AL_SEC_OFFSET, v.position);
            alSourcePlay(p.source);
            d.playing.emplace_back(v.source, p);
            continue;
        }
        Device::Playing& p = found->second;
        p.follow(v);
        if (v.held) {
            if (p.paused) continue;
            if (p.pausing < 0) {
                p.setGain(0.0f);
                p.pausing = kFadeUpdates;
            } else if (--p.pausing == 0) {
                alSourcePause(p.source);
                p.paused = true;
                p.pausing = -1;
            }
            continue;
        }
        if (p.paused) {
            // Back from a pause: resumed at zero gain, faded in at the next update.
            alSourcePlay(p.source);
            p.paused = false;
            continue;
        }
        p.pausing = -1;
        p.setGain(v.gain);
    }
    voices_.assign(voices.begin(), voices.end());
}

void Sound::render(double seconds) {
    if (!device_ || !device_->renderSamples) return;
    wantedSeconds_ += seconds;
    const auto frames =
        static_cast<long>(std::lround((wantedSeconds_ - renderedSeconds_) * kCaptureRate));
    if (frames <= 0) return;
    const std::size_t at = captured_.size();
    captured_.resize(at + static_cast<std::size_t>(frames) * 2);
    device_->renderSamples(device_->device, captured_.data() + at, static_cast<ALCsizei>(frames));
    renderedSeconds_ += static_cast<double>(frames) / kCaptureRate;
}

#else

struct Sound::Device {};

Sound::Sound(engine::Log& log, std::optional<Capture>) : log_(log) {
    log.write("Sound: built without OpenAL; the game plays silent");
}
Sound::~Sound() = default;
bool Sound::available() const {
    return false;
}
void Sound::setMuted(bool) {}
void Sound::play(std::span<const Voice>) {}
void Sound::render(double) {}

#endif

void Sound::update(engine::Runtime& rt) {
    if (!available()) return;
    std::vector<Voice>& voices = frameVoices_;
    voices.clear();
    const engine::AudioMixer& mixer = rt.audio().mixer();
    for (const engine::AudioSource* s : rt.audio().sources()) {
        if (!s->alive() || !s->isPlaying() || !s->clip || s->clip->samples.empty()) continue;
        voices.push_back(
            {.source = s,
             .clip = s->clip.get(),
             .samples = s->clip->samples,
             .channels = s->clip->channels,
             .sampleRate = s->clip->sampleRate,
             .position = s->time(),
             .gain = std::clamp(s->volume, 0.0f, 1.0f) * mixer.groupGain(s->outputGroup),
             .pitch = s->effectivePitch(),
             .loop = s->loop,
             .held = !s->isActiveAndEnabled(),
             .plays = s->plays()});
    }
    play(voices);
    render(rt.clock().unscaledDelta());
}

}  // namespace app
