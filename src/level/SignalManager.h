// SignalManager: the level starter. On creation it subscribes to the ad controller's banner
// notice, shows only the chosen train ("Player") of the six in `Trains`, shows or hides the
// in-level tutorial object by the stored "Tutorial", and reports the level's start to the
// progression analytics service. On its first frame it finds the camera root and asks for the
// top banner. Every frame it scrolls the sign's main texture; ChangeCameraTrain cycles the
// three switchable cameras.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/runtime.h"

namespace game {

class SignalManager : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> Sign;  // its "_MainTex" offset scrolls
    float Speed = 0.0f;                      // texture widths per second of game time
    float Ofset = 0.0f;                      // current horizontal offset; grows without bound
    engine::Ref<engine::SceneObject> Tutorial;
    engine::Ref<engine::SceneObject> CameraRoot;
    std::vector<engine::Ref<engine::SceneObject>> Camers;  // switchable cameras, at least three
    std::int32_t no = 0;                                   // index of the camera shown
    std::vector<engine::Ref<engine::SceneObject>> Trains;  // six, in catalog order

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // Shows the next camera of the cycle 0, 1, 2, 0.
    void ChangeCameraTrain();
    void BannerImpressionFunction();
};

}  // namespace game
