// The click sound of buttons: buttons are bound to ClickButton(), which plays ButtonClick from
// the start on the audio source of this component's own object (found on its first frame, so
// the source may be added after this component). It is installed with the runtime's services
// and reached through the runtime (of()).
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/runtime.h"

namespace game {

class MyAudioManager : public engine::Behaviour {
  public:
    // The click sound installed on this runtime; null, with one log line, where none is.
    static MyAudioManager* of(engine::Runtime& rt) {
        return rt.require<MyAudioManager>("The click sound (MyAudioManager)");
    }

    std::shared_ptr<const engine::AudioClip> ButtonClick;
    engine::Ref<engine::AudioSource> _Source;

    void onFirstFrame() override { _Source = object().get<engine::AudioSource>(); }
    void ClickButton();
};

}  // namespace game
