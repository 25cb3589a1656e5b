// The look point handed to the virtual camera; see CameraTargetScript.h. Without a look point
// in the scene the virtual camera keeps the target it had, and a log line says so.
#include "level/CameraTargetScript.h"

namespace game {

void CameraTargetScript::onFirstFrame() {
    engine::SceneObject* look = runtime().findWithTag("LookPoint");
    if (!look) {
        runtime().log().write("CameraTargetScript: no \"LookPoint\" to follow");
        return;
    }
    if (_cam) _cam->setFollow(look);
}

}  // namespace game
