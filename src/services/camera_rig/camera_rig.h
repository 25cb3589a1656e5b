// The camera rig: virtual cameras placed in a scene, each a view that follows and looks at a
// target with its own offset, damping and priority, and a brain on the real (main) camera that
// shows the live virtual camera of highest priority. The rig never draws; the brain moves the
// engine camera it sits beside, and the renderer draws that as it draws any camera.
//
// Who owns what: virtual cameras and brains are components of their scene. The CameraRig
// service only lists the virtual cameras that are live now (active and enabled), in the order
// they went live; it installs itself on the runtime the first time a virtual camera goes live,
// so a scene needs no set-up to use the rig.
//
// Order within a frame: every brain acts in its onAfterFrame, after the trains have moved in
// the physics steps and tweens have run. The first brain to act in a frame steps every live
// virtual camera once (so a camera waiting at a lower priority stays settled on its target and
// a cut to it shows a steady view), then each brain copies the pose and field of view of the
// live camera of highest priority onto its own object. Of equal priorities the camera that
// went live last wins, so activating a view brings it to the front. A change of live camera is
// a cut.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime.h"

namespace camera_rig {

class VirtualCamera;

class CameraRig : public engine::Service {
  public:
    // The rig of this runtime, installed on first use.
    static CameraRig& of(engine::Runtime& runtime);

    // Live virtual cameras, in the order they went live.
    const std::vector<VirtualCamera*>& liveCameras() const { return live_; }
    // The live camera of highest priority (of equals, the latest to go live), or null.
    VirtualCamera* top() const;
    // Steps every live camera by `dt` seconds, once per frame however often it is asked.
    void update(std::uint64_t frame, float dt);

    // Called by VirtualCamera as it goes live and stops being live.
    void add(VirtualCamera& camera);
    void remove(VirtualCamera& camera);

  private:
    std::vector<VirtualCamera*> live_;
    std::uint64_t steppedFrame_ = ~std::uint64_t{0};
};

}  // namespace camera_rig
