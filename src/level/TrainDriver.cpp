// The driver's controls and readouts; see TrainDriver.h. The readout texts are rewritten only
// when the whole number they show changes, so a steady frame formats nothing. Escape and the
// outcome panels are handled first, before the early return of a scene without a locomotive.
#include "level/TrainDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/wiring.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"

namespace game {

void TrainDriver::onCreate() {
    engine::Wiring(*this, "TrainDriver")
        .need("ThrottleLever", ThrottleLever)
        .need("ThrottleUp", ThrottleUp)
        .need("ThrottleDown", ThrottleDown)
        .need("BrakeButton", BrakeButton)
        .need("SpeedBar", SpeedBar)
        .need("SpeedText", SpeedText)
        .need("DistanceText", DistanceText)
        .need("HornSource", HornSource)
        .need("Hud", Hud)
        .need("OutcomePanels", OutcomePanels)
        .need("HiddenAtOutcome", HiddenAtOutcome);
}

void TrainDriver::onFirstFrame() {
    if (engine::SceneObject* engine = runtime().findWithTag("TrainEngine"))
        loco_ = engine->get<rail::Locomotive>();
}

void TrainDriver::onFrame() {
    if (outcomeShown()) {
        if (!hiddenForOutcome_) hideForOutcome();
    } else if (runtime().input().keyPressed(engine::Key::Escape)) {
        escape();
    }
    rail::Locomotive* loco = loco_.get();
    if (!loco) return;
    const CollisionDetection* outcome = CollisionDetection::Instance.get();
    if (!outcome || !outcome->runOver()) {
        const engine::Input& in = runtime().input();
        const bool up = in.keyHeld(engine::Key::W) || in.keyHeld(engine::Key::Up) ||
                        (ThrottleUp && ThrottleUp->pressed());
        const bool down = in.keyHeld(engine::Key::S) || in.keyHeld(engine::Key::Down) ||
                          (ThrottleDown && ThrottleDown->pressed());
        const float step = leverRate * runtime().clock().delta();
        if (up != down) lever_ = std::clamp(lever_ + (up ? step : -step), 0.0f, 1.0f);
        // The brake is held from the start until the lever first opens, so a train that
        // starts on a gradient stands still while the player reads the objective. A throttle
        // opened by another driver (the autopilot, in its physics steps) releases it too.
        if (lever_ > 0.0f || loco->throttle > 0.0f) moved_ = true;
        loco->throttle = lever_;
        const bool braking =
            !moved_ || in.keyHeld(engine::Key::Space) || (BrakeButton && BrakeButton->pressed());
        loco->brake = braking ? 1.0f : 0.0f;
        if (in.keyPressed(engine::Key::H)) Horn();
    }
    showReadouts();
}

bool TrainDriver::outcomeShown() const {
    return std::any_of(
        OutcomePanels.begin(), OutcomePanels.end(),
        [](const engine::Ref<engine::SceneObject>& p) { return p && p->activeInHierarchy(); });
}

void TrainDriver::escape() {
    INGameUIManager* hud = Hud.get();
    if (!hud) return;
    if (hud->paused())
        hud->Resume_Game();
    else
        hud->Paused_Game();
}

// Once hidden the controls stay hidden: an outcome panel is only closed by leaving the level.
void TrainDriver::hideForOutcome() {
    hiddenForOutcome_ = true;
    for (const engine::Ref<engine::SceneObject>& o : HiddenAtOutcome)
        if (o) o->setActive(false);
}

void TrainDriver::Horn() {
    if (HornSource) HornSource->play();
}

std::optional<float> TrainDriver::distanceToPlatform() const {
    const rail::Locomotive* loco = loco_.get();
    const rail::RailNetwork* net = loco ? loco->network() : nullptr;
    if (!net) return std::nullopt;
    const rail::TrackPosition at = loco->trackPosition();
    rail::TrackIndex track = at.track;
    float from = at.distance;
    float ahead = 0.0f;
    // Each hop crosses one junction; a route longer than the number of tracks would loop.
    for (std::size_t hop = 0; hop <= net->trackCount(); ++hop) {
        if (track == platformTrack) return ahead + 0.5f * (platformFrom + platformTo) - from;
        const rail::Junction* junction = net->junctionOn(track);
        if (!junction || junction->at < from) return std::nullopt;
        ahead += junction->at - from;
        track = junction->set == rail::Branch::Left ? junction->left : junction->right;
        from = 0.0f;
    }
    return std::nullopt;
}

void TrainDriver::showReadouts() {
    const rail::Locomotive& loco = *loco_;
    const float kmh = loco.speedKmh();
    if (SpeedBar) SpeedBar->setValueWithoutNotify(kmh);
    if (ThrottleLever) ThrottleLever->setValueWithoutNotify(lever_);
    // Signed, so that a train rolling back on a climb reads as going backwards.
    const int speed = static_cast<int>(std::lround(loco.speed() < 0.0f ? -kmh : kmh));
    if (SpeedText && speed != shownSpeed_) {
        shownSpeed_ = speed;
        SpeedText->text = fmt::format("{} km/h", speed);
    }
    if (!DistanceText) return;
    const std::optional<float> distance = distanceToPlatform();
    const int metres = distance ? static_cast<int>(std::lround(*distance)) : -1000001;
    if (metres == shownDistance_) return;
    shownDistance_ = metres;
    // Inside this window around the platform's middle the whole engine stands on the platform.
    const float window = 0.5f * (platformTo - platformFrom - loco.engineLength);
    if (!distance)
        DistanceText->text = "Platform: other line";
    else if (std::abs(*distance) <= window)
        DistanceText->text = "At platform";
    else if (*distance > 0.0f)
        DistanceText->text = fmt::format("Platform {} m", metres);
    else
        DistanceText->text = fmt::format("{} m past platform", -metres);
}

}  // namespace game
