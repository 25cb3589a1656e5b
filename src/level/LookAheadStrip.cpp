// The look-ahead strip; see LookAheadStrip.h. The route is walked from the engine one track at
// a time, crossing each junction onto the branch it is set to, as far as the route leads; the
// level's places are few, so each hop looks at all of them.
#include "level/LookAheadStrip.h"

#include <fmt/format.h>

#include <cmath>

#include "level/BrakePointMarker.h"
#include "level/TrainDriver.h"
#include "services/rail/locomotive.h"
#include "shell/DrivingAids.h"

namespace game {
namespace {

constexpr int kNothingShown = -1000000;
constexpr int kNothingAhead = -1000001;

bool lit(const std::shared_ptr<engine::Material>& lamp) {
    return lamp && lamp->isKeywordEnabled("_EMISSION");
}

void keep(std::optional<float>& best, float metres) {
    if (!best || metres < *best) best = metres;
}

}  // namespace

void LookAheadStrip::onCreate() {
    shapes_ = signalShapesShown(runtime().prefs());
    shown_.fill(kNothingShown);
    for (auto* set : {&RoundAspects, &ShapedAspects})
        for (auto& icon : *set)
            if (icon) icon->setActive(false);
    if (BrakeNow) BrakeNow->setActive(false);
}

LookAheadStrip::Route LookAheadStrip::walk() const {
    Route route;
    const TrainDriver* driver = Driver.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    const rail::RailNetwork* net = loco ? loco->network() : nullptr;
    if (!net) return route;
    const rail::TrackPosition at = loco->trackPosition();
    rail::TrackIndex track = at.track;
    float from = at.distance;
    float travelled = 0.0f;
    auto slot = [&](LookAheadKind kind) -> std::optional<float>& {
        return route.ahead[static_cast<std::size_t>(kind)];
    };
    // Each hop crosses one junction; a route longer than the number of tracks would loop.
    for (std::size_t hop = 0; hop <= net->trackCount(); ++hop) {
        // A place on an earlier track of the route is nearer than any on this one.
        const auto before = route.ahead;
        for (const LookAheadPlace& place : Places)
            if (place.track == track && place.at >= from &&
                !before[static_cast<std::size_t>(place.kind)])
                keep(slot(place.kind), travelled + place.at - from);
        if (track == driver->platformTrack && !slot(LookAheadKind::Platform)) {
            const float middle = 0.5f * (driver->platformFrom + driver->platformTo);
            if (middle >= from) slot(LookAheadKind::Platform) = travelled + middle - from;
        }
        const rail::Junction* junction = net->junctionOn(track);
        if (!junction || junction->at < from) break;
        if (!slot(LookAheadKind::Junction)) {
            slot(LookAheadKind::Junction) = travelled + junction->at - from;
            route.branch = junction->set;
        }
        travelled += junction->at - from;
        track = junction->set == rail::Branch::Left ? junction->left : junction->right;
        from = 0.0f;
    }
    return route;
}

std::optional<float> LookAheadStrip::ahead(LookAheadKind kind) const {
    return walk().ahead[static_cast<std::size_t>(kind)];
}

std::optional<rail::Branch> LookAheadStrip::nextJunctionBranch() const {
    return walk().branch;
}

SignalAspect LookAheadStrip::aspect() const {
    if (lit(RedLamp)) return SignalAspect::Red;
    if (lit(YellowLamp)) return SignalAspect::Yellow;
    if (lit(GreenLamp)) return SignalAspect::Green;
    return SignalAspect::Dark;
}

bool LookAheadStrip::brakeNow() const {
    const TrainDriver* driver = Driver.get();
    const BrakePointMarker* marker = BrakeMarker.get();
    const rail::Locomotive* loco = driver ? driver->locomotive() : nullptr;
    if (!marker || !loco || loco->brake > 0.0f || loco->emergencyBrakes) return false;
    const std::optional<rail::TrackPosition> stop = marker->stopPoint();
    if (!stop || stop->track != driver->platformTrack) return false;
    // The engine's centre where the whole engine has just come inside the zone.
    const float nearEnd = driver->platformFrom + 0.5f * loco->engineLength;
    return stop->distance >= nearEnd;
}

void LookAheadStrip::onFrame() {
    const Route route = walk();
    for (std::size_t i = 0; i < kLookAheadSlots; ++i) show(i, route.ahead[i]);

    const bool signalAhead =
        route.ahead[static_cast<std::size_t>(LookAheadKind::Signal)].has_value();
    const int aspectNow = static_cast<int>(signalAhead ? aspect() : SignalAspect::Dark);
    if (aspectNow != shownAspect_) {
        shownAspect_ = aspectNow;
        for (std::size_t i = 0; i < RoundAspects.size(); ++i) {
            const bool current = static_cast<int>(i) == aspectNow;
            if (RoundAspects[i]) RoundAspects[i]->setActive(current && !shapes_);
            if (ShapedAspects[i]) ShapedAspects[i]->setActive(current && shapes_);
        }
    }
    const int branchNow = route.branch ? static_cast<int>(*route.branch) : -1;
    if (branchNow != shownBranch_) {
        shownBranch_ = branchNow;
        if (LeftBranch) LeftBranch->setActive(route.branch == rail::Branch::Left);
        if (RightBranch) RightBranch->setActive(route.branch == rail::Branch::Right);
    }
    if (BrakeNow) {
        const bool cue = brakeNow();
        if (BrakeNow->activeSelf() != cue) BrakeNow->setActive(cue);
    }
}

// Whole metres close by; further out, tens of metres, so the figure a player reads at speed
// does not flicker.
void LookAheadStrip::show(std::size_t slot, std::optional<float> metres) {
    engine::Text* text = Distances[slot].get();
    if (!text) return;
    int value = kNothingAhead;
    if (metres) {
        const float m = std::max(*metres, 0.0f);
        value = m < 100.0f ? static_cast<int>(std::lround(m))
                           : 10 * static_cast<int>(std::lround(m / 10.0f));
    }
    if (value == shown_[slot]) return;
    shown_[slot] = value;
    if (value == kNothingAhead)
        text->text = "\u2014";
    else if (value >= 1000)
        text->text = fmt::format("{:.1f} km", static_cast<float>(value) / 1000.0f);
    else
        text->text = fmt::format("{} m", value);
}

}  // namespace game
