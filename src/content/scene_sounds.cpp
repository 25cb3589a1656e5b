// The menu's and the boarding scene's sounds; see scene_sounds.h.
#include "content/scene_sounds.h"

#include "content/level_sounds.h"
#include "content/sound_synth.h"
#include "content/spoken_objectives.h"
#include "engine/audio.h"
#include "engine/runtime.h"

namespace content {
namespace {

constexpr float kMenuMusicVolume = 0.75f;
// The same clip as the menu's at roughly a quarter of its level, well below the chime's 0.7 and
// the announcement's 1.0.
constexpr float kBoardingMusicVolume = 0.2f;

std::shared_ptr<const engine::AudioClip> musicClip() {
    // The lambda runs on the first call only; later calls, from either scene, share the finished
    // clip, which is const because several sources may hold it.
    static const auto clip = [] {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = "MenuMusic";
        c->sampleRate = synth::kMusicRate;
        c->samples = synth::menuMusic();
        return std::shared_ptr<const engine::AudioClip>(std::move(c));
    }();
    return clip;
}

// Each call creates another "Music" object, so call it once per scene or the loops overlap.
void addMusic(engine::Scene& scene, float volume) {
    scene.create("Music").add<engine::AudioSource>(engine::AudioSourceDef{.clip = musicClip(),
                                                                          .volume = volume,
                                                                          .loop = true,
                                                                          .outputGroup = "Music",
                                                                          .playOnCreate = true});
}

// Plays the door chime as the boarding begins (the doors open at once) and the announcement
// `announceAfter` seconds of game time later.
class BoardingSounds : public engine::Behaviour {
  public:
    // Set by addBoardingSounds after this component is added; an empty one is skipped.
    engine::Ref<engine::AudioSource> chime, announcement;
    float announceAfter = 1.2f;

    void onFirstFrame() override {
        if (chime) chime->play();
    }
    void onFrame() override {
        if (announced_) return;
        elapsed_ += runtime().clock().delta();
        // The wait ends on the first frame that reaches it: with 0.5 s frames, 1.2 s is passed on
        // the third, at 1.5 s.
        if (elapsed_ < announceAfter) return;
        // Stops the count for good, so the announcement starts once even if its source is empty.
        announced_ = true;
        if (announcement) announcement->play();
    }

  private:
    float elapsed_ = 0.0f;
    bool announced_ = false;
};

}  // namespace

void addMenuMusic(engine::Scene& scene) {
    addMusic(scene, kMenuMusicVolume);
}

void addBoardingSounds(engine::Scene& scene) {
    static const auto chimeClip = synthClip("DoorChime", synth::doorChime());
    static const auto announcementClip = platformAnnouncement();
    addMusic(scene, kBoardingMusicVolume);
    engine::SceneObject& o = scene.create("BoardingSounds");
    auto& sounds = o.add<BoardingSounds>();
    // The chime and announcement get a source each, started by BoardingSounds, with their own clip
    // and volume.
    sounds.chime = &o.add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = chimeClip, .volume = 0.7f, .outputGroup = "Sound"});
    sounds.announcement = &o.add<engine::AudioSource>(
        engine::AudioSourceDef{.clip = announcementClip, .volume = 1.0f, .outputGroup = "Sound"});
}

}  // namespace content
