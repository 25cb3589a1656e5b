// CameraMovenent: a free orbit camera around the train's look point. Input is read in onFrame
// while `canRotate` holds: in desktop mode a left-button drag turns it (pitch `rotX`, yaw
// `rotY`) and the scroll wheel zooms through the field of view; in touch mode a one-finger
// swipe turns it (`swipeDirection`) and a two-finger pinch zooms. The F, T and L keys and
// FrontView, TopView and LeftView set the desktop angles only, so they change nothing in touch
// mode. In onAfterFrame (also while `canRotate` is false) the camera eases its rotation towards
// the wanted one, sits at the target plus that rotation applied to `dir` and looks at the
// target; the wanted field of view is clamped into its limits (inclusive) and the shown one
// follows it through a critically damped spring.
//
// The input mode is the platform's: rt.input().mode(). `currentRot` starts as a zero
// quaternion; the first interpolation step scales the wanted rotation, and normalising that
// makes the first frame take the wanted rotation outright, so the camera never starts from a
// degenerate turn.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/runtime.h"

namespace game {

class CameraMovenent : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> target;  // orbit centre; the look point from frame one
    engine::Ref<engine::Camera> sceneCamera;  // the camera moved; the main camera if unset
    float mouseRotateSpeed = 5.0f;            // degrees per unit of mouse axis
    float touchRotateSpeed = 10.0f;           // degrees per pixel of swipe
    float slerpSmoothValue = 0.07f;
    float scrollSmoothTime = 0.12f;     // seconds
    float editorFOVSensitivity = 5.0f;  // degrees per unit of scroll
    float touchFOVSensitivity = 5.0f;   // degrees per pixel of pinch
    bool canRotate = true;
    glm::vec2 swipeDirection{0.0f};  // touch angles, degrees: x yaw, y pitch
    glm::vec2 touch1OldPos{0.0f}, touch2OldPos{0.0f};
    glm::vec2 touch1CurrentPos{0.0f}, touch2CurrentPos{0.0f};
    glm::quat currentRot{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat targetRot{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Touch touch;             // the last single touch read
    float rotX = 0.0f, rotY = 0.0f;  // desktop pitch and yaw, degrees
    float cameraFieldOfView = 0.0f;  // wanted, degrees; the camera's from frame one
    float cameraFOVDamp = 0.0f;      // shown, degrees
    float fovChangeVelocity = 0.0f;
    float minXRotAngle = -85.0f, maxXRotAngle = 85.0f;
    float minCameraFieldOfView = 6.0f, maxCameraFieldOfView = 30.0f;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;

    // Fixed desktop views, bound to controls of the scene.
    void FrontView();
    void TopView();
    void LeftView();

  private:
    void readMouse(const engine::Input& input);
    void readTouches(const engine::Input& input);

    glm::vec3 dir{0.0f};  // the camera's offset from the target before rotation
};

}  // namespace game
