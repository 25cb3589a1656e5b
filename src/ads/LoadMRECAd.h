// LoadMRECAd: placed on a panel that carries an MREC while it is shown. It shows the MREC at
// the bottom-left corner each time its object becomes enabled (right after creation too),
// hides it when disabled, and forwards banner and MREC impressions to FBAnalytics for as long
// as it lives.
#pragma once

#include "engine/runtime.h"

namespace game {

class LoadMRECAd : public engine::Behaviour {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void MRECImpressionFunction();
    void BannerImpressionFunction();
};

}  // namespace game
