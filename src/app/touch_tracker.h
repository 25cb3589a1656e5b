// Fingers on a touch screen, turned into the engine's touches once a frame. The browser's touch
// events only record what happened (a finger down, moved, up or cancelled, by its id); take()
// hands the frame its touches: Began on the frame a finger came down, Moved or Stationary
// while it stays, Ended or Canceled on the frame it went, then it is gone. A finger that comes
// down and lifts between two frames still shows: Began in one frame, Ended in the next, so that
// a quick tap clicks. Positions are in framebuffer pixels with the origin at the bottom left.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/input.h"

namespace app {

class TouchTracker {
  public:
    void down(int id, glm::vec2 position);
    void move(int id, glm::vec2 position);
    void up(int id, glm::vec2 position, bool cancelled = false);
    // Every finger still down is cancelled (the page lost the focus).
    void cancelAll();
    // The touches of the coming frame.
    std::vector<engine::Touch> take();

  private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f}, reported{0.0f};
        bool reportedBegan = false;  // Began has been handed out
        bool lifted = false, cancelled = false;
        bool ended = false;  // its end has been handed out
    };
    Finger* find(int id);
    std::vector<Finger> fingers_;
};

}  // namespace app
