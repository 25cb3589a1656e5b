// The weighted draw and the turning wheel. The draw is uniform over [0, total], both ends
// included.
#include "menu/LuckySpin.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "analytics/analytics_vocabulary.h"
#include "services/progression_analytics/progression_analytics.h"
#include "shell/coin_credit.h"
#include "shell/haptic_pulse.h"

namespace game {

// A prize is chosen by weight first, and the wheel is then turned to match it. Spin needs the
// total summed on the first frame; it fixes the winning index and sets spinning_, which blocks a
// second spin and lets onFrame turn the wheel. When the mark is reached, onFrame clears the flag
// and creates the prize. PayCoins is a separate static helper that the frame step does not call.
int LuckySpin::pickReward(std::span<const float> weights, float draw, int previous) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With weights 10, 20 and 70, a draw of 25 passes the sum 10 and stops at 30, giving index
        // 1. A draw equal to a sum belongs to the earlier entry.
        if (sum >= draw) return static_cast<int>(i);
    }
    return previous;
}

float LuckySpin::stopAngle(int index, int count) {
    return static_cast<float>(index) * 360.0f / static_cast<float>(count);
}

void LuckySpin::PayCoins(engine::Runtime& runtime, std::int32_t coins) {
    const std::int32_t credited = addCoins(runtime.prefs(), coins);
    runtime.service<progression_analytics::ProgressionAnalytics>().addResourceEvent(
        ResourceFlow::Source, kCurrency, static_cast<float>(credited), "Lucky Wheel", kCoins);
}

void LuckySpin::onFirstFrame() {
    for (const Reward& reward : rewards) totalProbability += reward.probability;
}

void LuckySpin::Spin() {
    if (spinning_) return;
    assert(!rewards.empty() && "a wheel needs rewards");
    runtime().log().write("StartSpin");
    spinning_ = true;
    // The distribution leaves out its upper bound, so the bound is the next float above the total;
    // that makes the total itself a possible draw.
    std::uniform_real_distribution<float> uniform(
        0.0f, std::nextafter(totalProbability, std::numeric_limits<float>::max()));
    const float draw = uniform(random_);
    std::vector<float> weights;
    weights.reserve(rewards.size());
    for (const Reward& reward : rewards) weights.push_back(reward.probability);
    finalRewardIndex_ = pickReward(weights, draw, finalRewardIndex_);
}

void LuckySpin::onFrame() {
    if (!spinning_) return;
    currentRotation_ += spinSpeed * runtime().clock().delta();
    if (wheel) wheel->transform().setLocalEuler({0.0f, 0.0f, currentRotation_});
    // Of 8 rewards, index 3 stops at 135 degrees, and index 0 has its mark at 0. The test follows
    // the turn, so the wheel may rest past the mark by up to one frame's step.
    if (currentRotation_ < stopAngle(finalRewardIndex_, static_cast<int>(rewards.size()))) return;
    runtime().log().write("True");
    spinning_ = false;
    pulseHaptics(runtime());
    const Reward& won = rewards.at(static_cast<std::size_t>(finalRewardIndex_));
    if (!won.prefab) return;
    engine::SceneObject& copy = runtime().instantiate(won.prefab);
    copy.transform().setPosition(transform().position());
    copy.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
