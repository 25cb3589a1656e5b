// The OpenAL device, buffers and sources.
#include "app/sound.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/runtime.h"

#if TRAIN_GAME_AUDIO
#include <AL/al.h>
#include <AL/alc.h>
#endif

namespace app {

#if TRAIN_GAME_AUDIO

struct Sound::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Playing {
        ALuint source = 0;
        const void* clip = nullptr;
        float position = 0.0f;
    };
    // A new clip may take a dead one's address; its sample data tells them apart.
    struct Buffer {
        ALuint buffer = 0;
        const float* data = nullptr;
        std::size_t samples = 0;
    };
    std::unordered_map<const void*, Buffer> buffers;
    std::unordered_map<const void*, Playing> playing;

    ALuint bufferOf(const Voice& v) {
        Buffer& b = buffers[v.clip];
        if (b.buffer && b.data == v.samples.data() && b.samples == v.samples.size())
            return b.buffer;
        if (!b.buffer) alGenBuffers(1, &b.buffer);
        std::vector<std::int16_t> pcm(v.samples.size());
        std::transform(v.samples.begin(), v.samples.end(), pcm.begin(), [](float s) {
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        const ALenum format = v.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        pcm.resize(pcm.size() / static_cast<std::size_t>(v.channels) *
                   static_cast<std::size_t>(v.channels));
        alBufferData(b.buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                     std::max(v.sampleRate, 1));
        b.data = v.samples.data();
        b.samples = v.samples.size();
        return b.buffer;
    }
    ~Device() {
        for (auto& [key, p] : playing) alDeleteSources(1, &p.source);
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

Sound::Sound(engine::Log& log) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device) device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        log.write("Sound: no audio device; the game plays silent");
        return;
    }
    device_ = std::move(device);
}

Sound::~Sound() = default;

bool Sound::available() const {
    return device_ != nullptr;
}

void Sound::setMuted(bool muted) {
    if (device_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

void Sound::play(std::span<const Voice> voices) {
    if (!device_) return;
    Device& d = *device_;
    for (auto it = d.playing.begin(); it != d.playing.end();) {
        const bool wanted = std::any_of(voices.begin(), voices.end(),
                                        [&](const Voice& v) { return v.source == it->first; });
        if (!wanted) {
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
            it = d.playing.erase(it);
        } else {
            ++it;
        }
    }
    for (const Voice& v : voices) {
        if (v.samples.empty() || (v.channels != 1 && v.channels != 2)) continue;
        auto found = d.playing.find(v.source);
        const bool restarted =
            found != d.playing.end() && !v.loop && v.position + 0.05f < found->second.position;
        if (found != d.playing.end() && (restarted || found->second.clip != v.clip)) {
            alSourceStop(found->second.source);
            alDeleteSources(1, &found->second.source);
            d.playing.erase(found);
            found = d.playing.end();
        }
        if (found == d.playing.end()) {
            Device::Playing p{.clip = v.clip, .position = v.position};
            alGenSources(1, &p.source);
            alSourcei(p.source, AL_BUFFER, static_cast<ALint>(d.bufferOf(v)));
            alSourcei(p.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            alSourcef(p.source, AL_GAIN, v.gain);
            alSourcef(p.source, AL_SEC_OFFSET, v.position);
            alSourcePlay(p.source);
            d.playing.emplace(v.source, p);
            continue;
        }
        found->second.position = v.position;
        alSourcef(found->second.source, AL_GAIN, v.gain);
        alSourcei(found->second.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    }
}

#else

struct Sound::Device {};

Sound::Sound(engine::Log& log) {
    log.write("Sound: built without OpenAL; the game plays silent");
}
Sound::~Sound() = default;
bool Sound::available() const {
    return false;
}
void Sound::setMuted(bool) {}
void Sound::play(std::span<const Voice>) {}

#endif

void Sound::update(engine::Runtime& rt) {
    if (!available()) return;
    rt.audio().voices(engineVoices_);
    voices_.clear();
    for (const engine::Audio::Voice& v : engineVoices_)
        voices_.push_back({.source = v.source,
                           .clip = v.clip,
                           .samples = v.clip->samples,
                           .channels = v.clip->channels,
                           .sampleRate = v.clip->sampleRate,
                           .position = v.position,
                           .gain = v.gain,
                           .loop = v.loop});
    play(voices_);
}

}  // namespace app
