// RewardChecker: the reward multiplier bar. It sits on the needle, which its animator sweeps
// across a row of zones, each a 2D collider named by its multiplier ("2", "3", ...). The
// player stops the needle (stopanim) and watches a rewarded ad (RewardedVideo); when the ad
// completes (InitReward, on the ad controller's OnRewarded), the next physics step with a zone
// inside the needle's trigger reads that zone's multiplier and pays 100 coins per unit.
// A zone whose name is not a whole number pays nothing and the next step tries again.
#pragma once

#include <string>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace engine {
class Animator;
}

namespace game {

class RewardChecker : public engine::Behaviour {
  public:
    bool Check = false;  // an ad completed and the needle's zone still has to be read
    engine::Ref<engine::SceneObject> OldRewardBar;  // the bar before the payout
    engine::Ref<engine::SceneObject> NewRewardBar;  // and after it
    engine::Ref<engine::Text> CoinText;             // the coins paid
    engine::Ref<engine::SceneObject> RewardSucc;    // the success panel
    engine::Ref<engine::Text> coinValue;            // its message

    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerStay2D(engine::Collider2D& other) override;

    void RewardedVideo();
    void stopanim();
    void RewardedLoadedFunction();
    void InitReward() { Check = true; }

  private:
    void GiveReward();

    bool rewarding = false;  // this bar asked for the ad
    int No = 0;              // the multiplier under the needle
    engine::Ref<engine::Animator> _anim;
    std::string reportedZone_;  // the last bad zone name logged, so a stay logs it once
};

}  // namespace game
