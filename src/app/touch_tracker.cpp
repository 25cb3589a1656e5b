// Finger bookkeeping; see touch_tracker.h.
#include "app/touch_tracker.h"

#include <algorithm>

namespace app {

TouchTracker::Finger* TouchTracker::find(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void TouchTracker::down(int id, glm::vec2 position) {
    // An id the browser reuses for a new finger while the old one's end is still to be
    // reported: the old one is dropped, the new one begins.
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id && f.lifted; });
    if (find(id)) return;
    fingers_.push_back({.id = id, .position = position, .reported = position});
}

void TouchTracker::move(int id, glm::vec2 position) {
    if (Finger* f = find(id); f && !f->lifted) f->position = position;
}

void TouchTracker::up(int id, glm::vec2 position, bool cancelled) {
    if (Finger* f = find(id); f && !f->lifted) {
        f->position = position;
        f->lifted = true;
        f->cancelled = cancelled;
    }
}

void TouchTracker::cancelAll() {
    for (Finger& f : fingers_)
        if (!f.lifted) up(f.id, f.position, true);
}

std::vector<engine::Touch> TouchTracker::take() {
    std::vector<engine::Touch> touches;
    // Fingers whose end went out with the last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers_) {
        engine::Touch t{
            .id = f.id, .position = f.position, .deltaPosition = f.position - f.reported};
        if (!f.reportedBegan) {
            t.phase = engine::TouchPhase::Began;
            t.deltaPosition = {0.0f, 0.0f};
            f.reportedBegan = true;
            f.reported = f.position;
            touches.push_back(t);
            continue;  // a finger already lifted ends in the next frame
        }
        if (f.lifted) {
            t.phase = f.cancelled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended;
            f.ended = true;
        } else
            t.phase = t.deltaPosition == glm::vec2(0.0f) ? engine::TouchPhase::Stationary
                                                         : engine::TouchPhase::Moved;
        f.reported = f.position;
        touches.push_back(t);
    }
    return touches;
}

}  // namespace app
