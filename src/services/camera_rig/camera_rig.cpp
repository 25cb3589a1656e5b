// The rig's list of live virtual cameras and its once-per-frame step; see camera_rig.h.
#include "services/camera_rig/camera_rig.h"

#include <algorithm>

#include "services/camera_rig/virtual_camera.h"

namespace camera_rig {

CameraRig& CameraRig::of(engine::Runtime& runtime) {
    if (CameraRig* rig = runtime.findService<CameraRig>()) return *rig;
    return runtime.install<CameraRig>();
}

VirtualCamera* CameraRig::top() const {
    VirtualCamera* best = nullptr;
    // The list is in go-live order, so >= lets a later camera take a tie: priorities 10, 20, 20
    // give the third, where > would give the second.
    for (VirtualCamera* camera : live_)
        if (!best || camera->priority >= best->priority) best = camera;
    return best;
}

void CameraRig::update(std::uint64_t frame, float dt) {
    // Later brains in the same frame stop here, so damping advances by one dt only. The starting
    // value is the largest 64-bit number, which lets frame 0 step too.
    if (frame == steppedFrame_) return;
    steppedFrame_ = frame;
    for (VirtualCamera* camera : live_) camera->step(dt);
}

void CameraRig::add(VirtualCamera& camera) {
    assert(std::find(live_.begin(), live_.end(), &camera) == live_.end());
    live_.push_back(&camera);
}

void CameraRig::remove(VirtualCamera& camera) {
    // Erasing keeps the order of the others, which top() needs to settle ties.
    std::erase(live_, &camera);
}

}  // namespace camera_rig
