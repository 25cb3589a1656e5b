// CoinManager: shows the stored coin balance ("CoinValue") on the HUD, read again every frame
// so a win's reward shows on the next frame.
#pragma once

#include <cstdint>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class CollisionDetection;

class CoinManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> coin_text;
    engine::Ref<CollisionDetection> ColDetect;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    std::int32_t coins = 0;  // the balance last shown
};

}  // namespace game
