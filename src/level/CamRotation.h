// CamRotation: the orbit controller that MyCamera owns and steps. Start(trans) picks the orbit
// centre (the look point when `IsPlayer`, else the garage's current train, falling back to the
// look point and then to a new "Cam Target" object) and takes the camera's rotation as the
// start. Each Move(trans) is one step, run from the callback `Frame` names:
//   1. angles: while gliding in (`Arrange`) they stay; with the middle button and left Alt and
//      Ctrl held the mouse zooms; with the left button or a touch the mouse turns the camera
//      (pitch clamped to `YLimit`); otherwise the idle count grows by 0.02 per step and past
//      `idleWait` the camera turns by itself, ramping up;
//   2. the camera's rotation eases towards the wanted one;
//   3. the scroll wheel zooms, the distance is clamped and eased;
//   4. the orbit position is the target minus the rotated forward times the distance and
//      `targetOffset`;
//   5. while gliding in the camera moves part of the way there and the glide ends once it is
//      within `Optimizer` on every axis; after that it sits on the orbit position each step.
// The idle counters count steps, not seconds. Disabling the controller and enabling it again
// makes the camera glide in once more.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/runtime.h"

namespace game {

// When the orbit controller moves the camera.
enum class everyFrameOptions { EveryFrame = 0, AfterFrame = 1, PhysicsStep = 2 };

class CamRotation {
  public:
    bool Enable = true;
    bool GetInput = true;
    float Optimizer = 0.5f;  // per-axis distance at which the glide-in ends, metres
    bool Arrange = true;     // gliding in
    bool idleRotation = true;
    bool IsPlayer = false;  // true: orbit the look point; false: the garage's current train
    engine::Ref<engine::SceneObject> defaultLocation;  // x, y of its position: garage yaw, pitch
    everyFrameOptions Frame = everyFrameOptions::PhysicsStep;
    engine::Ref<engine::SceneObject> targetObject;         // orbit centre
    std::vector<engine::Ref<engine::SceneObject>> Trains;  // the garage's trains, garage order
    int No = 0;
    glm::vec3 targetOffset{0.0f, -0.75f, 0.0f};
    float averageDistance = 8.0f;
    glm::vec2 DistanceMinMax{7.0f, 12.0f};
    glm::vec2 YLimit{-3.0f, 25.0f};       // pitch limits, degrees
    glm::vec2 sensivety{200.0f, 200.0f};  // yaw (x) and pitch (y) gain
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    float idleWait = 1.0f;  // idle count at which auto-rotation starts
    float idleSpeed = 200.0f;
    glm::vec2 RoationMinMax{47.0f, 10.4f};  // current yaw (x) and pitch (y), degrees
    float currentDistance = 0.0f, desiredDistance = 0.0f;
    glm::quat currentRotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat desiredRotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    float idleTimer = 0.0f, idleSmooth = 0.0f;

    // Set-up on the camera's transform; does not move the camera.
    void Start(engine::Transform& trans);
    // One step on the camera's transform (see the overview).
    void Move(engine::Transform& trans);

    void ToggleInput() { GetInput = !GetInput; }
    void ToggleEnable() { Enable = !Enable; }
    void SetInput(bool on) { GetInput = on; }
    void SetEnable(bool on) { Enable = on; }

    // `angle` brought into one turn either way (below -360 gains 360, then above 360 loses
    // 360) and clamped into [min, max].
    static float ClampAngle(float angle, float min, float max);

  private:
    void step(engine::Transform& trans);
    void ease(engine::Transform& trans, float pitch, float yaw, float by);
};

}  // namespace game
