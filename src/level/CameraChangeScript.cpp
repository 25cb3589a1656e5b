// The camera cycle; see CameraChangeScript.h.
#include "level/CameraChangeScript.h"

namespace game {

// Switches between scene cameras by activating their objects, with `no` carrying the position from
// call to call.
void CameraChangeScript::onFirstFrame() {
    if (!cameras.empty() && cameras[0]) cameras[0]->setActive(true);
}

void CameraChangeScript::ChangeCameraTrain() {
    const int count = static_cast<int>(cameras.size());
    // With two cameras `no` goes 0, 1, 0; an empty list keeps it at 0.
    no = no < 3 && no + 1 < count ? no + 1 : 0;
    for (auto& camera : cameras)
        if (camera) camera->setActive(false);
    if (no < count && cameras[static_cast<std::size_t>(no)])
        cameras[static_cast<std::size_t>(no)]->setActive(true);
}

}  // namespace game
