// ModeBuyScript: opens the Hill mode for coins. The price is a scene setting; the balance is
// read once, on the first frame, and buying does not spend it: the mode opens for any player
// whose balance reaches the price. Its buttons follow the stored "UnlockHillMode" on the first
// frame and after a purchase made here.
#pragma once

#include <cstdint>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class ModeBuyScript : public engine::Behaviour {
  public:
    std::int32_t ModePrice = 1500;
    engine::Ref<engine::Text> CoinText;  // shows the price
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> ModeButon;  // the entry into the Hill mode

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void BuyModeButton();

  private:
    float CoinValue = 0.0f;  // balance read on the first frame
    std::int32_t Value = 0;  // stored "UnlockHillMode"
    bool Rewarding = false;  // just opened here; the buttons still wait to follow
};

}  // namespace game
