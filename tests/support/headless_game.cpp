// The headless game fixture; see headless_game.h.
#include "headless_game.h"

#include "content/game.h"
#include "engine/ui.h"

namespace support {
namespace {
// Shares ownership of the map with the MemoryStore, so destroying a runtime and its backend loses
// nothing, and a write shows in store().values() at once.
class MemoryBackend : public engine::PrefsBackend {
  public:
    explicit MemoryBackend(std::shared_ptr<MemoryStore::Values> values)
        : values_(std::move(values)) {}
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override {
        return {values_->begin(), values_->end()};
    }
    bool write(std::string_view key, std::int32_t value) override {
        // The map's transparent comparison finds a string_view directly; a std::string is built
        // only for a new key.
        auto it = values_->find(key);
        if (it == values_->end()) {
            values_->emplace(std::string(key), value);
        } else {
            it->second = value;
        }
        return true;
    }

  private:
    std::shared_ptr<MemoryStore::Values> values_;
};
}  // namespace

std::unique_ptr<engine::PrefsBackend> MemoryStore::backend() {
    return std::make_unique<MemoryBackend>(values_);
}

HeadlessGame::HeadlessGame() : HeadlessGame(content::addScenes) {}

// start() calls scenes_ and so must run after the member is set.
HeadlessGame::HeadlessGame(BuildList scenes) : scenes_(std::move(scenes)) {
    start();
}

void HeadlessGame::start() {
    rt_ = std::make_unique<engine::Runtime>();
    // Services go in before the build list, so a suite's scene callback receives a runtime that
    // already has them.
    content::installServices(*rt_, content::Options{.qa = true, .dataFolder = std::nullopt});
    scenes_(*rt_);
}

void HeadlessGame::launch() {
    // Attached before scene 0 loads, because opening that scene already depends on stored values
    // such as the consent answer.
    rt_->prefs().attach(store_.backend());
    rt_->scenes().load(0);
    rt_->frame(static_cast<float>(kFrame));
}

void HeadlessGame::relaunch() {
    // Destroys the old runtime first. start() alone would build the new one while the old still
    // lived, as the assignment frees it only afterwards.
    rt_.reset();
    start();
}

void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i) rt_->frame(static_cast<float>(kFrame));
}

void HeadlessGame::finishLoading(double limit) {
    // Reaching the limit raises no failure; callers check the scene themselves.
    until([this] { return !loading().screen().shown; }, limit);
}

engine::SceneObject* HeadlessGame::object(std::string_view name) const {
    engine::SceneObject* found = nullptr;
    rt_->forEachObject([&](engine::SceneObject& o) {
        // The walk visits every object, so the test on found keeps the first match.
        if (!found && o.name == name) found = &o;
    });
    return found;
}

bool HeadlessGame::shown(std::string_view name) const {
    const engine::SceneObject* o = object(name);
    return o && o->activeInHierarchy();
}

void HeadlessGame::tap(engine::SceneObject& target) {
    const engine::UiRect* rect = target.get<engine::UiRect>();
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_NE(rect, nullptr) << target.name << " is not a UI object";
    engine::Input& input = rt_->input();
    input.moveMouse(rt_->ui().screenCenterOf(*rect));
    input.setMouseButton(0, true);
    frames(1);
    input.setMouseButton(0, false);
    frames(1);
}

void HeadlessGame::click(std::string_view name) {
    engine::SceneObject* target = object(name);
    ASSERT_NE(target, nullptr) << "no object named " << name;
    tap(*target);
}

std::vector<std::pair<std::string, engine::Rect>> HeadlessGame::adViews() {
    std::vector<ads_sdk::ViewInfo> views;
    ads().views(views);
    const engine::CanvasFit fit = rt_->ui().fit();
    std::vector<std::pair<std::string, engine::Rect>> out;
    for (const ads_sdk::ViewInfo& v : views) {
        if (v.fullScreen || v.rect.width <= 0 || v.rect.height <= 0) continue;
        // View rectangles are in pixels measured down from the top, canvas units run up from the
        // bottom. With scale 2 and a canvas 960 high, a view at y 0 and 100 pixels high gets top
        // 960 and bottom 960 - 50 = 910.
        const float top = fit.size.y - static_cast<float>(v.rect.y) / fit.scale;
        out.emplace_back(
            std::string(v.label),
            engine::Rect{{static_cast<float>(v.rect.x) / fit.scale,
                          top - static_cast<float>(v.rect.height) / fit.scale},
                         {static_cast<float>(v.rect.x + v.rect.width) / fit.scale, top}});
    }
    return out;
}

}  // namespace support
