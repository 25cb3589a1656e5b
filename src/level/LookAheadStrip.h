// LookAheadStrip: the HUD's slim strip of what lies ahead of the player's train, one slot each
// for the next signal (a signal post or a crossing's lamp post, with the aspect its lamps show
// now; dark when no signal lies ahead), the next level crossing, the next
// junction (with the branch it is set to), the next slow-down marker and the platform. Each
// slot shows the metres from the engine's centre to that place along the route as the
// junctions are set now, so switching a junction changes what the strip shows at once; a
// place stays in the strip until the engine's centre has passed it. A slot with nothing ahead
// shows a dash. The level builds a slot only for the kinds it has (the platform always), so
// no slot stands empty for a whole run. The platform's slot may hold the HUD's own distance
// readout (TrainDriver) instead of a figure of the strip's: a slot without a Distances label is
// left to whatever it holds.
//
// "Brake now" (BrakeNow) shows over the strip while the brake-point marker stands at or past
// the near end of the platform's stopping zone and the brake is off: from there on, braking
// later leaves the engine beyond the zone's middle, so this is the moment a player must act.
//
// The aspect is read from the level's shared lamp materials (a lit "_EMISSION" keyword): red
// before yellow before green when more than one glows, dark when none does; a blinking red
// lamp blinks in the strip too. The signal icon shows the aspect as a coloured lamp, or with
// "SignalShapes" chosen (shell/DrivingAids.h) as a coloured shape: a bar for red, a chevron for
// yellow, a circle for green. Texts are rewritten only when the number they show changes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/material.h"
#include "engine/runtime.h"
#include "engine/ui.h"
#include "services/rail/track.h"

namespace game {

class BrakePointMarker;
class TrainDriver;

// The slots, left to right.
enum class LookAheadKind { Signal, Crossing, Junction, SlowDown, Platform };
inline constexpr std::size_t kLookAheadSlots = 5;

enum class SignalAspect { Dark, Red, Yellow, Green };

// A place met along the track: a signal post, a crossing or a slow-down marker. Junctions
// come from the rail network and the platform from the driver.
struct LookAheadPlace {
    LookAheadKind kind = LookAheadKind::Signal;
    rail::TrackIndex track = 0;
    float at = 0.0f;  // metres along the track
};

class LookAheadStrip : public engine::Behaviour {
  public:
    engine::Ref<TrainDriver> Driver;  // the train driven and the platform
    std::vector<LookAheadPlace> Places;
    std::shared_ptr<engine::Material> RedLamp, YellowLamp, GreenLamp;
    // One distance label per slot, in LookAheadKind order.
    std::array<engine::Ref<engine::Text>, kLookAheadSlots> Distances;
    // The signal icon's lamp for each aspect, in SignalAspect order: round lamps, and the
    // shaped ones shown instead when the player chose shapes.
    std::array<engine::Ref<engine::SceneObject>, 4> RoundAspects, ShapedAspects;
    // The junction icon's arrow for each branch.
    engine::Ref<engine::SceneObject> LeftBranch, RightBranch;
    engine::Ref<BrakePointMarker> BrakeMarker;
    engine::Ref<engine::SceneObject> BrakeNow;  // the cue, hidden until it is time

    // Metres from the engine's centre to the next place of that kind along the route as set;
    // none when there is no such place ahead. For the platform: to its middle.
    std::optional<float> ahead(LookAheadKind kind) const;
    // The branch the next junction ahead is set to.
    std::optional<rail::Branch> nextJunctionBranch() const;
    SignalAspect aspect() const;
    // Whether braking must start now to stop in the platform's zone (see above).
    bool brakeNow() const;
    bool shapes() const { return shapes_; }

    void onCreate() override;
    void onFrame() override;

  private:
    struct Route {
        std::array<std::optional<float>, kLookAheadSlots> ahead;
        std::optional<rail::Branch> branch;
    };
    Route walk() const;
    void show(std::size_t slot, std::optional<float> metres);

    bool shapes_ = false;
    std::array<int, kLookAheadSlots> shown_{};
    int shownAspect_ = -1;
    int shownBranch_ = -1;
};

}  // namespace game
