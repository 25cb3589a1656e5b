// FBAnalytics: the game's one wrapper of the event-analytics service, installed with the
// runtime's services on an object of its own that lives as long as the runtime; a later
// duplicate placed in a scene removes its own object at creation and does nothing else. Each
// operation writes its debug line (where it has one) and then logs its event; it never looks at
// whether the service was enabled.
#pragma once

#include <string>

#include "engine/runtime.h"

namespace game {

class FBAnalytics : public engine::Behaviour {
  public:
    // The live wrapper, an alias set by the installation.
    inline static engine::Ref<FBAnalytics> Instance;
    // The wrapper installed on this runtime; null, with one log line, where none is.
    static FBAnalytics* of(engine::Runtime& rt) {
        return rt.require<FBAnalytics>("The analytics wrapper (FBAnalytics)");
    }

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
