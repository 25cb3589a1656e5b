// FBAnalytics: the game's one wrapper of the event-analytics service. It lives from the start-up
// scene on, across every scene load; a later duplicate removes its own object at creation and
// does nothing else. Each operation writes its debug line (where it has one) and then logs its
// event; it never looks at whether the service was enabled.
#pragma once

#include <string>

#include "engine/runtime.h"

namespace game {

class FBAnalytics : public engine::Behaviour {
  public:
    // The live wrapper; null before the start-up scene made one.
    inline static engine::Ref<FBAnalytics> Instance;

    void onCreate() override;

    void LevelStart(const std::string& levelD);
    void LevelComplete(const std::string& levelD);
    void LevelFail(const std::string& levelD);
    void FirstOpen();
    void BannerAdImpression();
    void MRECAdImpression();
    void InterstialAdImpression();
    void RewardedAdImpression();
    void AppOpenAdImpression();

  private:
    void send(const char* name);
    void sendLevel(const char* name, const std::string& levelD);
};

}  // namespace game
