// The build list and the service installation; see game.h.
#include "content/game.h"

#include <cmath>
#include <numbers>

#include "content/level_scene.h"
#include "content/long_lived.h"
#include "content/main_menu_scene.h"
#include "content/safe_area.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "services/haptics/haptics.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/FakeLoading.h"
#include "shell/MyAudioManager.h"
#include "shell/keys.h"

namespace content {

// Attaches at most one prefs backend, from the first branch that matches, before the services are
// installed. With a data folder but no `durableStore` the second branch runs. With no folder and
// `keepProgress` false, nothing is attached and progress lives in memory only, without counting as
// a failure to save.
void installServices(engine::Runtime& rt, const Options& options) {
    if (options.dataFolder && options.durableStore) {
        // The opener is tested together with the folder because calling an empty `std::function`
        // throws.
        rt.prefs().attach(options.durableStore(*options.dataFolder, rt.log()));
    } else if (options.dataFolder) {
        rt.prefs().attach(
            std::make_unique<engine::UnavailableBackend>("no durable store for the data folder"));
    } else if (options.keepProgress) {
        rt.prefs().attach(std::make_unique<engine::UnavailableBackend>(
            "no data folder: neither XDG_DATA_HOME nor HOME is set"));
    }
    rt.install<scene_loader::SceneLoading>(rt);
    AdsAndAnalyticsOptions ads;
    ads.dataFolder = options.dataFolder;
    installAdsAndAnalytics(rt, ads);
    installProgressKeeper(rt);
    installClickSound(rt);
    installMenuServices(rt);
    // No motor until the platform gives one (the browser's vibration).
    rt.install<haptics::Haptics>();
    // No strips until the platform measures them (the page's safe area).
    rt.install<SafeArea>(rt);
}

// No position is passed to `add`, so the order of these calls has to match the build list. Three
// scenes, then twenty levels at 3 to 22, put the ad test scene at 23; a scene inserted earlier
// would shift those behind it.
void addScenes(engine::Runtime& rt) {
    // In the order of game::build: the start-up scene, the menu, then the boarding scene.
    rt.scenes().add(std::string(game::scene::StartUp), buildStartUpScene);
    rt.scenes().add(std::string(game::scene::MainScean), buildMainScene);
    rt.scenes().add(std::string(game::scene::TimeLineScean), buildTimeLineScene);
    addLevelScenes(rt);
    rt.scenes().add(std::string(game::scene::AdsTest), buildAdsTestScene);
}

void addSceneLoader(engine::Scene& scene) {
    scene.create("SceneLoader").add<scene_loader::SceneLoader>();
}

// `FakeLoading` sits on an object outside the panel, so hiding the panel leaves the component's
// own object active.
void addLoadingOverlay(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.create("LoadingCanvas");
    canvas.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 100});
    engine::SceneObject& panel = canvas.createChild("LoadingPanel");
    panel.add<engine::UiRect>(
        engine::UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    panel.add<engine::Image>(engine::ImageDef{.colour = {0.08f, 0.1f, 0.16f, 1}});

    engine::SceneObject& bar = panel.createChild("LoadingSlider");
    bar.add<engine::UiRect>(engine::UiRectDef{.size = {1100, 40}});
    bar.transform().setLocalPosition({0, -380, 0});
    bar.add<engine::Image>(
        engine::ImageDef{.colour = {0.25f, 0.28f, 0.35f, 1}, .cornerRadius = 20});
    engine::SceneObject& fill = bar.createChild("Fill");
    // Both anchors lie on the bar's left edge and the size is zero, so the fill starts with no
    // width but the bar's full height. The left pivot keeps that edge in place as the fill widens.
    auto& fillRect = fill.add<engine::UiRect>(engine::UiRectDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    fill.add<engine::Image>(engine::ImageDef{
        .colour = {1.0f, 0.76f, 0.2f, 1}, .cornerRadius = 20, .raycastTarget = false});
    auto& slider = bar.add<engine::Slider>(engine::SliderDef{
        .interactable = false, .fillRect = engine::Ref<engine::UiRect>(fillRect)});
    panel.setActive(false);

    auto& overlay = scene.create("FakeLoading").add<game::FakeLoading>();
    overlay.Panel = &panel;
    overlay.LoadingSlider = &slider;
}

// The clip is synthesised on the first call and shared as const afterwards, so a second runtime in
// the same process reuses the samples.
void installClickSound(engine::Runtime& rt) {
    // A short tick: 40 ms of a 1.6 kHz tone that dies away quickly.
    static const std::shared_ptr<const engine::AudioClip> click = [] {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "ButtonClick";
        // A 25th of a second is 40 ms: at 44100 Hz, for example, 1764 frames.
        const int frames = clip->sampleRate / 25;
        clip->samples.resize(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
            // The envelope falls from 0.6 to about 0.24 after 10 ms and 0.016 at 40 ms, so the cut
            // at the end is barely audible.
            clip->samples[static_cast<std::size_t>(i)] =
                0.6f * std::exp(-t * 90.0f) *
                std::sin(2.0f * std::numbers::pi_v<float> * 1600.0f * t);
        }
        return clip;
    }();
    auto& clicks = rt.installComponent<game::MyAudioManager>("AudioManager");
    clicks.ButtonClick = click;
    clicks.object().add<engine::AudioSource>(engine::AudioSourceDef{.outputGroup = "Sound"});
}

}  // namespace content
