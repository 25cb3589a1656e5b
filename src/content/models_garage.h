// The garage hall the menu's trains stand in: a concrete floor with a track under each train,
// a brick back wall with a shed door behind each bay, steel pillars and roof trusses, hanging
// lamps, and over each bay a lit name board with the train's name in block letters. Built from
// the kit's shapes like every other model; looks only.
#pragma once

#include "engine/scene_object.h"

namespace content {

struct GarageHallDef {
    int bays = 6;
    float spacing = 40.0f;  // metres between bays along +x, the first at x = 0
    float trainZ = 0.0f;    // local z of the trains' middle
    float trainYaw = 0.0f;  // degrees the trains are turned about +y
};

// Builds the hall under `root` (bay i's train stands at (i * spacing, 0, trainZ)).
void buildGarageHall(engine::SceneObject& root, const GarageHallDef& def);

// A board of `text` in block letters (A to Z and space), `letterHeight` metres high, centred on
// its object's origin, facing -z; letters glow in `glow` on a dark panel.
engine::SceneObject& nameBoard(engine::SceneObject& parent, const char* text, float letterHeight,
                               glm::vec3 glow);

}  // namespace content
