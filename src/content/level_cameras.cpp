// The level's cameras. Until the camera rig is placed here, one plain chase camera sits
// behind and above the start of the track so that a level is viewable.
#include "content/level_scene.h"

#include "engine/camera.h"

namespace content {

void buildCameras(LevelBuild& build) {
    const std::string& track = build.level.spawn.track;
    const float at = build.level.spawn.at;
    engine::SceneObject& camera = build.scene.create("ChaseCamera");
    camera.tag = "MainCamera";
    camera.add<engine::Camera>();
    camera.transform().setPosition(build.pointOn(track, at - 30.0f) + glm::vec3(0, 12, 0));
    camera.transform().lookAt(build.pointOn(track, at + 20.0f));
    build.cameras.push_back(&camera);
}

}  // namespace content
