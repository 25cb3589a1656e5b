// The win shown (see win_view.h).
#include "content/win_view.h"

#include <cmath>

#include "content/outcome_framing.h"
#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/tweens.h"
#include "engine/ui_kit.h"
#include "engine/ui_rect.h"

namespace content {

namespace {

constexpr float kFieldOfView = 45.0f;
constexpr int kCoins = 8;
constexpr float kCoinSize = 72.0f;  // canvas units

// Smooth start and stop.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void WinView::onAfterFrame() {
    if (won_ || !view) return;
    for (const auto& handler : handlers) {
        if (!handler || !handler->object().activeInHierarchy()) continue;
        // Won: the win step has run (it clears Istrue, which the first frame set) and no crash
        // came before it.
        if (!handler->started() || handler->Istrue || !handler->Win) continue;
        won_ = handler;
        const Shot shot = shotFor(hudTaken(runtime()));
        view->transform().setPosition(shot.position);
        view->transform().setRotation(shot.rotation);
        view->setActive(true);
        launchCoins(*handler);
        return;
    }
}

Shot WinView::shotFor(const std::vector<engine::Rect>& taken) const {
    const engine::Transform& engine = won_->object().transform();
    glm::vec3 ahead = engine.rotation() * glm::vec3(0, 0, 1);
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 left = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
    // From the board's side (left of the line), turned this far towards the front, looking
    // down this much: a few turns, of which the one that shows the train largest is taken.
    constexpr float kPitch = glm::radians(17.0f);
    std::vector<glm::quat> turns;
    for (float yaw : {glm::radians(30.0f), glm::radians(50.0f)}) {
        const glm::vec3 out = left * std::cos(yaw) + ahead * std::sin(yaw);
        const glm::vec3 toCamera = out * std::cos(kPitch) + glm::vec3(0, std::sin(kPitch), 0);
        turns.push_back(engine::lookRotation(-toCamera));
    }
    const std::vector<glm::vec3> corners = trainCorners(won_->object(), true);
    return outcomeShot(runtime(), corners, turns, kFieldOfView, taken);
}

void WinView::launchCoins(const game::CollisionDetection& handler) {
    if (coins.empty() || !icon || !view) return;
    const auto* iconRect = icon->get<engine::UiRect>();
    if (!iconRect) return;
    const engine::CanvasFit fit = runtime().ui().fit();
    const auto seen = camera_rig::project(
        handler.object().transform().transformPoint({0, 2.5f, 0}), view->transform().position(),
        view->transform().rotation(), screenLens(runtime(), kFieldOfView));
    const glm::vec2 start = seen ? *seen * fit.size : fit.size * 0.5f;
    to_ = iconRect->canvasRect().center();
    // The path bows below the straight line, away from the banner over the counter.
    const glm::vec2 across = to_ - start;
    glm::vec2 below(across.y, -across.x);
    if (below.y > 0.0f) below = -below;
    bend_ = start + across * 0.5f + below * 0.25f;
    from_.clear();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // A small ring round the train, a golden angle apart, so the coins do not stack.
        const float angle = 2.39996f * static_cast<float>(i);
        from_.push_back(start + 45.0f * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    flown_ = 0.0f;
    for (std::size_t i = 0; i < coins.size(); ++i) place(i, 0.0f);
}

void WinView::onFrame() {
    const engine::SceneObject* panel = won_ ? won_->Win_Panel.get() : nullptr;
    if (!besidePanel_ && panel && panel->activeInHierarchy()) {
        besidePanel_ = true;
        glide_.start({view->transform().position(), view->transform().rotation()},
                     shotFor(outcomeTaken(runtime(), *panel, counter.get())), kGlide);
    }
    if (view) glide_.step(view->transform(), runtime().clock().delta());
    if (flown_ < 0.0f) return;
    flown_ += runtime().clock().delta();
    for (std::size_t i = 0; i < coins.size(); ++i) place(i, flown_);
    if (flown_ > kStagger * static_cast<float>(coins.size() - 1) + kFlight) flown_ = -1.0f;
}

void WinView::place(std::size_t coin, float t) {
    engine::SceneObject* o = coins[coin].get();
    if (!o) return;
    const float own = (t - kStagger * static_cast<float>(coin)) / kFlight;
    if (own >= 1.0f) {
        if (o->activeSelf()) {
            o->setActive(false);
            if (counter)
                runtime()
                    .tweens()
                    .scale(counter->transform(), glm::vec3(1.0f), 0.15f)
                    .from(glm::vec3(1.12f));
        }
        return;
    }
    const float s = smooth(std::max(own, 0.0f));
    const glm::vec2 a = glm::mix(from_[coin], bend_, s), b = glm::mix(bend_, to_, s);
    o->transform().setLocalPosition(glm::vec3(glm::mix(a, b, s), 0.0f));
    // Grows in as it leaves, shrinks a little to the counter's coin as it lands.
    const float size = own < 0.15f ? 0.5f + own / 0.15f * 0.5f : 1.0f - 0.3f * s;
    o->transform().setLocalScale(glm::vec3(size, size, 1.0f));
    o->setActive(true);
}

WinView& addWinView(engine::SceneObject& root,
                    std::vector<engine::Ref<game::CollisionDetection>> handlers,
                    engine::SceneObject& counter) {
    engine::SceneObject& camera = root.createChild("WinCamera");
    camera.add<engine::Camera>(engine::CameraDef{
        .fieldOfView = kFieldOfView, .nearClip = 0.2f, .farClip = 2500.0f, .depth = 40.0f});
    camera.setActive(false);
    auto& watch = root.add<WinView>();
    watch.handlers = std::move(handlers);
    watch.view = &camera;
    watch.counter = &counter;
    watch.icon = counter.child("CoinIcon");
    if (engine::SceneObject* canvas = counter.parent()) {
        for (int i = 0; i < kCoins; ++i) {
            engine::SceneObject& coin = engine::ui_kit::rect(
                *canvas, "FlyingCoin" + std::to_string(i), {kCoinSize, kCoinSize}, {0, 0});
            coin.add<engine::Image>(engine::ImageDef{.sprite = "coin", .raycastTarget = false});
            coin.setActive(false);
            watch.coins.emplace_back(&coin);
        }
    }
    return watch;
}

}  // namespace content
