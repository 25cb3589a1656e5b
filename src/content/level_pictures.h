// Pictures of the levels for the menu's tiles, drawn from the level data itself: the ground in
// the level's colour, its scenery as dots where the level scene stands it (hills as soft discs,
// buildings as grey squares, trees as dark green dots), its landmarks as they lie on the ground
// (a river across the line under a bridge's girders, streets with their roads and blocks, a
// station passed through, a cutting's banks, a viaduct's deck, a tunnel's hill hiding the line),
// every track seen from above with the junction points marked, the road of each crossing across
// the line, each signal as a red lamp beside it, the spawn as a blue dot and the platform as a
// bright bar beside its track, all in the light of the level's time of day and haze. The view is
// turned so the route runs across the (wide) picture, and fits every track with a margin,
// keeping the level's proportions. A picture is drawn once when the menu is built; nothing here
// runs per frame.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "content/level_data.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"

namespace content {

// How a level's ground plane (x, z, metres) maps onto a picture of a given size (pixels), seen
// from above and turned so that the way from the spawn to the platform runs to the right; what
// lies right of that way is below it, as on a map.
struct LevelPictureView {
    glm::vec2 centre{0.0f};       // world x, z at the picture's centre
    glm::vec2 along{0.0f, 1.0f};  // world x, z direction that points right in the picture
    float pixelsPerMetre = 1.0f;
    glm::vec2 size{1.0f};  // pixels

    glm::vec2 toPixel(glm::vec3 world) const {
        const glm::vec2 d = glm::vec2(world.x, world.z) - centre;
        const glm::vec2 right(along.y, -along.x);  // right of `along`, as the level places things
        return size * 0.5f + glm::vec2(glm::dot(d, along), -glm::dot(d, right)) * pixelsPerMetre;
    }
};

// The view that frames every track of `level` in a `width` x `height` picture.
LevelPictureView levelPictureView(const LevelData& level, int width, int height);

// The world point `at` metres along a track (and `offset` metres to its right), following its
// points; clamped to the track's ends. The track's first point for an unknown track.
glm::vec3 pointAlong(const LevelData& level, const TrackPlace& place);

// The picture of one level.
std::shared_ptr<engine::Picture> drawLevelPicture(const LevelData& level, int width, int height);

// Under a level tile's picture, the level's best stop as the store holds it ("Best 1.2 m", a
// "BestStop" label); nothing before the level's first win.
void addBestStopCaption(engine::SceneObject& tile, LevelMode mode, int index);

}  // namespace content
