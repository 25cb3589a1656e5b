// The boarding scene "TimeLineScean" (build position 2): the station between the level choice
// and the level. Its builder lays a short stretch of track between two platforms with the
// station building, stands the six trains on the track (NeveMesh shows the chosen one), puts
// two groups of passengers on the platforms, a door camera and a platform camera, the closing
// panel and the first-play tutorial on a canvas, the scene loader, and NeveMesh with the City
// and Hill level lists. A starter made after NeveMesh calls MoveDoors() on its first frame,
// which comes after NeveMesh has found the chosen train's doors, so the boarding runs by itself
// from the moment the scene is shown.
#pragma once

#include "engine/runtime.h"

namespace content {

void buildBoardingScene(engine::Scene& scene);

}  // namespace content
