// The crossing's opening and its road traffic; see RotateBar.h. Target points are read when
// each move starts, so a scene may move them meanwhile. A vehicle or target the scene left
// unset (or that is gone) is skipped, keeping the 0.5 s spacing of the others.
#include "level/RotateBar.h"

#include "engine/tweens.h"
#include "level/RedLightOnScript.h"
#include "level/trackside.h"

namespace game {

void RotateBar::onTriggerEnter(engine::Collider& other) {
    if (other.object().tag != "TrainEngine") return;
    if (RedLightOnScript* red = RedLightOnScript::Instance.get()) red->LightOn = false;
    fire(_anim1, "MoveUp");
    fire(_anim2, "MoveUp");
    startRoutine(MoveNPCCars());
}

engine::Routine RotateBar::MoveNPCCars() {
    co_await engine::wait(2.0);
    const auto drive = [this](const engine::Ref<engine::SceneObject>& car,
                              const engine::Ref<engine::SceneObject>& target) {
        if (!car || !target) return;
        runtime().tweens().move(car->transform(), target->transform().position(), 55.0f);
    };
    for (int i = 0; i < static_cast<int>(LeftCars.size()); ++i) {
        drive(LeftCars[static_cast<std::size_t>(i)], RightTargetPosition);
        co_await engine::wait(0.5);
    }
    for (int i = 0; i < static_cast<int>(RightCars.size()); ++i) {
        drive(RightCars[static_cast<std::size_t>(i)], LeftTargetPosition);
        co_await engine::wait(0.5);
    }
}

}  // namespace game
