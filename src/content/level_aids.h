// The level's driving aids, made beside the HUD and the track-side world: the brake-point
// marker on the track, the look-ahead strip along the bottom of the HUD, and the shaped lamps
// of the signal posts (see BrakePointMarker, LookAheadStrip and SignalLampShapes in src/level).
// Which of them a player sees follows the settings of DrivingAids.h.
#pragma once

#include <algorithm>

#include "content/level_scene.h"

namespace game {
class TrainDriver;
}

namespace content {

// The marker and the strip (on a canvas of its own, under the HUD's); the strip goes with the
// driving controls once the run is over.
void buildDrivingAids(LevelBuild& build, game::TrainDriver& driver);
// The first run's hints beside the "+" and BRAKE buttons (FirstRunHints); buildDrivingAids
// makes them.
void buildFirstRunHints(LevelBuild& build, game::TrainDriver& driver);
// A dark translucent plate behind the speed bar, the speed and the heat bar at the top left of
// the HUD canvas, whose top edge is `top` units below the canvas's; made before those readouts,
// so that it lies under them.
void buildReadoutPlate(engine::SceneObject& canvas, float top);
// The outcome's own explanations (level_outcomes.cpp): the line under the loss panel's title
// that says why the run crashed, and the "Overshot: Retry" prompt on the HUD's canvas for a
// train that has stopped past its platform.
void buildOutcomeNotes(LevelBuild& build, LevelWorld& world, game::TrainDriver& driver,
                       engine::SceneObject& canvas, engine::SceneObject& lossPanel);
// Where a crossing's lamp post stands: metres along its track, 18 m before the road. The
// track-side builder puts it there and the look-ahead strip counts it as a signal.
inline float crossingPostAt(const CrossingData& crossing) {
    return std::max(0.0f, crossing.place.at - 18.0f);
}
// Gives a lamp post (children "Red", "Yellow" and "Green", round lamps facing +z) a shaped lamp
// in front of each, and the component that shows one set or the other.
void addShapedLamps(engine::SceneObject& post);

}  // namespace content
