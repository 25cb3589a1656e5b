// LuckySpin: the lucky wheel. A spin draws one reward by weight, then turns the wheel at a
// constant speed until its angle reaches that reward's mark (index x 360 / number of rewards,
// in degrees) and creates the reward's object at the wheel's own position. The angle turned
// is kept across spins and never wrapped, so a later spin whose mark lies behind the angle
// already turned stops and pays on its first frame. A coin prize is paid through PayCoins, which
// reports the coins credited as a gain of the wheel.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/runtime.h"

namespace game {

class LuckySpin : public engine::Behaviour {
  public:
    struct Reward {
        engine::Prefab prefab;     // the object created when this reward is drawn
        float probability = 0.0f;  // weight
    };

    std::vector<Reward> rewards;
    float totalProbability = 0.0f;  // the weights are added onto this on the first frame
    float spinSpeed = 360.0f;       // degrees per second
    engine::Ref<engine::SceneObject> wheel;

    void onFirstFrame() override;
    void onFrame() override;
    void Spin();

    float currentRotation() const { return currentRotation_; }
    bool spinning() const { return spinning_; }
    int finalRewardIndex() const { return finalRewardIndex_; }

    // The first index whose running sum of weights reaches `draw`; `previous` when none does.
    static int pickReward(std::span<const float> weights, float draw, int previous);
    // The angle, in degrees, at which the wheel stops for reward `index` of `count`.
    static float stopAngle(int index, int count);
    // Credits a coin prize of the wheel and reports the coins that went in as a Source
    // resource event of item type "Lucky Wheel".
    static void PayCoins(engine::Runtime& runtime, std::int32_t coins);

  private:
    float currentRotation_ = 0.0f;
    bool spinning_ = false;
    int finalRewardIndex_ = 0;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace game
