// ConsentSetting: the settings card's switch for the answer to the first launch's privacy
// question. The answer is kept under "PrivacyConsent" (1 accepted, 0 declined; written by the
// consent gate beside "PrivacyPolicySet"); a press flips it, and the caption is read back
// from the store as the card opens, after each press and every frame. Where real ad and
// analytics services run they follow the stored answer; the game's own stand-ins ignore it.
#pragma once

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class ConsentSetting : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> Caption;

    void Toggle();
    void onEnable() override;
    void onFrame() override;
};

}  // namespace game
