// The free orbit camera's input and follow; see CameraMovenent.h. A scene without a look point
// or a camera is logged once on the first frame and the rig then stands still.
#include "level/CameraMovenent.h"

#include <algorithm>

#include "engine/damping.h"

namespace game {

// Turns mouse, touch and key input into wanted angles and a wanted field of view, then eases the
// camera towards them. onFirstFrame has to come first, since it finds the target and fixes the
// orbit radius in dir. onFrame then updates rotX and rotY on desktop, swipeDirection for touch and
// cameraFieldOfView for both, without touching the camera. onAfterFrame picks the angles that
// belong to the input mode and places the camera from them.
void CameraMovenent::onCreate() {
    if (!sceneCamera) sceneCamera = engine::Camera::main(runtime());
}

void CameraMovenent::onFirstFrame() {
    target = runtime().findWithTag("LookPoint");
    if (!target || !sceneCamera) {
        runtime().log().writef("CameraMovenent on \"{}\": no {}, the camera stays put",
                               object().name, target ? "camera" : "\"LookPoint\"");
        return;
    }
    engine::Transform& cam = sceneCamera->transform();
    const glm::vec3 centre = target->transform().position();
    // Only the distance is kept, so it must be measured before the camera is moved onto the
    // centre: an offset of (3, 4, 0) gives dir (0, 0, 5).
    dir = glm::vec3(0.0f, 0.0f, glm::distance(cam.position(), centre));
    cam.setPosition(centre);
    // Both values start equal, so the zoom is at rest unless the scene's value is out of limits:
    // 60 is clamped to 30 in onAfterFrame and the shown value eases down from 60.
    cameraFOVDamp = cameraFieldOfView = sceneCamera->fieldOfView;
}

void CameraMovenent::onFrame() {
    if (!canRotate) return;
    const engine::Input& input = runtime().input();
    if (input.mode() == engine::InputMode::Desktop) {
        readMouse(input);
    } else {
        readTouches(input);
    }
    // Each key is tested on its own, in this order, so of several pressed at once the last wins.
    if (input.keyPressed(engine::Key::F)) FrontView();
    if (input.keyPressed(engine::Key::T)) TopView();
    if (input.keyPressed(engine::Key::L)) LeftView();
}

void CameraMovenent::readMouse(const engine::Input& input) {
    if (input.mouseHeld(0)) {
        rotX += input.axis("Mouse Y") * mouseRotateSpeed;
        rotY += input.axis("Mouse X") * mouseRotateSpeed;
        // Pitch stops at the limits, while yaw has none and may run past 360.
        rotX = std::clamp(rotX, minXRotAngle, maxXRotAngle);
    }
    if (glm::length(input.scrollDelta()) > 0.0f)
        cameraFieldOfView -= input.scrollDelta().y * editorFOVSensitivity;
}

void CameraMovenent::readTouches(const engine::Input& input) {
    const auto& touches = input.touches();
    if (touches.size() == 1) {
        touch = touches[0];
        if (touch.phase == engine::TouchPhase::Moved)
            swipeDirection -= touch.deltaPosition * touchRotateSpeed;
    } else if (touches.size() == 2) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        if (a.phase == engine::TouchPhase::Began && b.phase == engine::TouchPhase::Began) {
            touch1OldPos = a.position;
            touch2OldPos = b.position;
        }
        if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
            touch1CurrentPos = a.position;
            touch2CurrentPos = b.position;
            const float spread = glm::distance(touch1CurrentPos, touch2CurrentPos) -
                                 glm::distance(touch1OldPos, touch2OldPos);
            // Fingers moving apart narrow the view: from 200 to 202 pixels is a spread of 2, which
            // at the default 5 takes off 10 degrees.
            cameraFieldOfView -= spread * touchFOVSensitivity;
            // The old positions move up so that the next spread counts new movement only.
            touch1OldPos = touch1CurrentPos;
            touch2OldPos = touch2CurrentPos;
        }
    }
    swipeDirection.y = std::clamp(swipeDirection.y, minXRotAngle, maxXRotAngle);
}

void CameraMovenent::onAfterFrame() {
    if (!target || !sceneCamera) return;
    engine::Runtime& rt = runtime();
    const bool desktop = rt.input().mode() == engine::InputMode::Desktop;
    // readTouches subtracts the finger's movement and the minus signs here undo that: 3 pixels
    // along x at speed 10 store -30 and give a yaw of +30.
    targetRot = desktop ? engine::euler({rotX, rotY, 0.0f})
                        : engine::euler({-swipeDirection.y, -swipeDirection.x, 0.0f});
    // With the defaults this is 3.5 times the frame time, about 0.058 at 60 frames a second; the
    // upper clamp keeps a long frame from overshooting the wanted rotation.
    const float factor =
        std::clamp(rt.clock().smoothDelta() * slerpSmoothValue * 50.0f, 0.0f, 1.0f);
    const glm::quat eased = glm::slerp(currentRot, targetRot, factor);
    // A factor of 0 on the first frame leaves eased at zero length, which has no direction to
    // normalise; currentRot then stays zero and the line below uses targetRot.
    if (glm::length(eased) > 1e-6f) currentRot = glm::normalize(eased);
    const glm::quat turn = glm::length(currentRot) > 1e-6f ? currentRot : targetRot;

    engine::Transform& cam = sceneCamera->transform();
    const glm::vec3 centre = target->transform().position();
    cam.setPosition(centre + turn * dir);
    cam.lookAt(centre);

    // The wheel and the pinch write unclamped values. Storing the clamped one here means scrolling
    // past a limit builds up no surplus to scroll back through.
    if (cameraFieldOfView <= minCameraFieldOfView) {
        cameraFieldOfView = minCameraFieldOfView;
    } else if (cameraFieldOfView >= maxCameraFieldOfView) {
        cameraFieldOfView = maxCameraFieldOfView;
    }
    cameraFOVDamp = engine::smoothDamp(cameraFOVDamp, cameraFieldOfView, fovChangeVelocity,
                                       scrollSmoothTime, rt.clock().delta());
    sceneCamera->fieldOfView = cameraFOVDamp;
}

void CameraMovenent::FrontView() {
    rotX = 0.0f;
    rotY = 0.0f;
}

void CameraMovenent::TopView() {
    // This equals the default minXRotAngle, so the next drag's clamp does not make the view jump.
    rotX = -85.0f;
    rotY = 0.0f;
}

void CameraMovenent::LeftView() {
    rotX = 0.0f;
    rotY = 90.0f;
}

}  // namespace game
