// Framing: where to put a camera so that a set of world points shows inside a chosen part of the
// screen, as large as it fits there. The camera keeps the turn it is given; only its position is
// found, so a view keeps its angle and the points simply land in the part of the picture that is
// left free (beside an ad or a panel, say) instead of the middle. For a fixed turn the test "a
// point projects inside the part" is linear in the camera's position, one pair of planes per
// screen axis, so the nearest position is exact: the two planes of each axis rest on the points,
// and the axis that needs the camera further back decides how far back it stands; the other axis
// then centres the points in its span.
//
// Screen parts are fractions of the screen from its bottom-left corner (0..1 on both axes); the
// lens is the vertical field of view and the screen's width over its height, as drawn.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui_rect.h"

namespace camera_rig {

struct Lens {
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
};

// Where `point` shows on the screen of a camera at `position` turned `rotation` (fractions from
// the bottom-left corner); none when it lies behind the camera.
std::optional<glm::vec2> project(glm::vec3 point, glm::vec3 position, const glm::quat& rotation,
                                 const Lens& lens);

// The bounding box on screen of `points` seen from that camera; none when any lies behind it.
std::optional<engine::Rect> projectedBox(std::span<const glm::vec3> points, glm::vec3 position,
                                         const glm::quat& rotation, const Lens& lens);

// The nearest position, for a camera turned `rotation`, from which every point of `points`
// shows inside `part` of the screen, at least `nearest` metres in front of the camera. `part`
// must have an area; `points` must not be empty.
glm::vec3 frame(std::span<const glm::vec3> points, const glm::quat& rotation, const Lens& lens,
                const engine::Rect& part, float nearest = 1.0f);

// Parts of the screen (fractions, as above) that none of `taken` covers: for every span between
// two edges of the taken parts or the screen, and every bottom edge, the tallest such part,
// shrunk by `margin` on every side; only parts of at least `leastArea` after shrinking are kept.
std::vector<engine::Rect> freeParts(std::span<const engine::Rect> taken, float margin,
                                    float leastArea);

}  // namespace camera_rig
