// Where the outcome is seen: the screen a win or a crash leaves free, and the shot that shows a
// train there. Before the panels open the driving HUD is still up, so a shot then keeps clear of
// what the HUD's canvases show instead. Both outcome panels open against the right edge with a
// medium rectangle at the bottom left and the banner along the top, and the coin counter stays
// under the banner; the train belongs in what is left (at 4:3 and on a phone that is a strip
// between the banner and the medium rectangle). The medium rectangle's place is known before it
// shows, from the ads SDK's own layout of a 300x250 view, taken a little larger, since a page's ad
// network lays it out in CSS pixels where the SDK reckons in its own points.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui_rect.h"
#include "services/camera_rig/framing.h"

namespace content {

// The corners of the shown train's body boxes: the engine's collider and, with `wagons`, a
// box of the engine's cross-section and the wagon length about each wagon.
std::vector<glm::vec3> trainCorners(const engine::SceneObject& engine, bool wagons);

// The screen's parts, as fractions from its bottom-left corner, that the banner, the medium
// rectangle, `panel` and `counter` take at the outcome, each grown by a small margin.
std::vector<engine::Rect> outcomeTaken(engine::Runtime& rt, const engine::SceneObject& panel,
                                       const engine::SceneObject* counter);

// The screen's parts, as fractions, that the banner and what the canvases draw now take (every
// shown picture and text but backdrops, each grown by the same margin, those that then touch
// joined into one block).
std::vector<engine::Rect> hudTaken(engine::Runtime& rt);

struct Shot {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A camera's move from one shot to another over `seconds` of game time, easing in and out.
class ShotGlide {
  public:
    void start(const Shot& from, const Shot& to, float seconds);
    bool running() const { return elapsed_ < seconds_; }
    // Moves `camera` on by `dt` seconds.
    void step(engine::Transform& camera, float dt);

  private:
    Shot from_, to_;
    float seconds_ = 0.0f, elapsed_ = 0.0f;
};

// Of the turns `rotations`, and of the free parts the outcome leaves, the shot that shows
// `points` largest inside a free part, through a camera of `fieldOfView` on this screen.
Shot outcomeShot(engine::Runtime& rt, std::span<const glm::vec3> points,
                 std::span<const glm::quat> rotations, float fieldOfView,
                 std::span<const engine::Rect> taken);

// The lens of a camera of `fieldOfView` on the runtime's screen.
camera_rig::Lens screenLens(engine::Runtime& rt, float fieldOfView);

}  // namespace content
