// Cameras. A Camera is plain data on a scene object (its pose is the object's transform);
// the renderer draws the view of the active, enabled camera of highest depth, and game code
// finds "the main camera" as the active, enabled camera on an object tagged "MainCamera". Both
// lookups walk the live objects in creation order, so of equals the older one wins; neither
// allocates.
#pragma once

#include "engine/behaviour.h"

namespace engine {

class Runtime;

struct CameraDef {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // of several active cameras the renderer draws the highest
};

class Camera final : public Component {
  public:
    Camera() = default;
    explicit Camera(const CameraDef& def)
        : fieldOfView(def.fieldOfView),
          nearClip(def.nearClip),
          farClip(def.farClip),
          depth(def.depth) {}

    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;

    // Whether it is enabled on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The first active, enabled camera on an object tagged "MainCamera", or null.
    static Camera* main(const Runtime& runtime);
    // The active, enabled camera of highest depth: the one the renderer draws; null if none.
    static Camera* rendering(const Runtime& runtime);
};

}  // namespace engine
