// The ad test scene, last in the build list and opened by no game code: a developer's panel
// "AdsTestPanel" carrying AdsTest, one button per test, each named after the AdsTest operation
// it calls, and the hidden "RewardPanel" (with its "HidePanel" button) that AdsTest shows when
// a reward is earned.
#include "ads/AdsTest.h"
#include "content/game.h"
#include "content/long_lived.h"
#include "engine/ui_kit.h"

namespace content {

namespace ui = engine::ui_kit;

void buildAdsTestScene(engine::Scene& scene) {
    addSceneLoader(scene);
    engine::SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    engine::SceneObject& panel =
        ui::panel(canvas, "AdsTestPanel", {1200, 900}, {0.95f, 0.96f, 0.98f, 1});
    ui::label(panel, "Title", "Ad tests", {1000, 100}, {0.5f, 0.5f}, {0, 360}, 60,
              {0.15f, 0.2f, 0.3f, 1});
    auto& tests = panel.add<game::AdsTest>();

    struct Entry {
        const char* name;
        const char* caption;
        void (game::AdsTest::*operation)();
    };
    const Entry entries[] = {
        {"showBannerTest", "Banner at top", &game::AdsTest::showBannerTest},
        {"ShowAdaptiveBannerTest", "Adaptive banner", &game::AdsTest::ShowAdaptiveBannerTest},
        {"ShowInterstitialTest", "Interstitial", &game::AdsTest::ShowInterstitialTest},
        {"ShowRewardedTest", "Rewarded", &game::AdsTest::ShowRewardedTest},
        {"HideBannerTest", "Hide banner", &game::AdsTest::HideBannerTest},
        {"LoadTestScene", "Back to the menu", &game::AdsTest::LoadTestScene},
    };
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 at{i % 2 == 0 ? -270.0f : 270.0f,
                           180.0f - 180.0f * static_cast<float>(i / 2)};
        ui::bind(
            ui::button(panel, entries[i].name, entries[i].caption, {500, 130}, {0.5f, 0.5f}, at),
            tests, entries[i].operation);
    }

    engine::SceneObject& reward =
        ui::panel(panel, "RewardPanel", {800, 400}, {0.18f, 0.62f, 0.3f, 1});
    ui::label(reward, "Message", "Reward given", {700, 120}, {0.5f, 0.5f}, {0, 70}, 56);
    ui::bind(ui::button(reward, "HidePanel", "OK", {300, 110}, {0.5f, 0.5f}, {0, -100}), tests,
             &game::AdsTest::HidePanel);
    reward.setActive(false);
    tests.rewardPanel = &reward;
}

}  // namespace content
