// The boarding scene's timeline; see NeveMesh.h.
#include "level/NeveMesh.h"

#include <cstddef>

#include "ads/GoogleAdMobController.h"
#include "engine/tweens.h"
#include "engine/wiring.h"
#include "services/scene_loader/scene_loader.h"
#include "shell/keys.h"

namespace game {
namespace {

// Picks the train and the tutorial object from stored preferences, then plays the boarding as a
// chain of delayed calls that ends in a scene load. MoveDoors starts the chain, and MovePlayer and
// PanelOn each schedule the step after them by name. The door tweens run beside that chain, so a
// missing door does not hold up the load. onFirstFrame has to run before MoveDoors, because it
// finds the doors to be moved.
constexpr float kDoorSeconds = 0.5f;
constexpr float kDoorStep = 0.05f;  // out along local x
constexpr float kDoorSlide = 0.5f;  // along local z

// The name at `index` of `names`, or null when the list has no such entry.
const std::string* entry(const std::vector<std::string>& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
    // The pointer leads into the list itself, so it holds only while that list is left unchanged.
    return &names[static_cast<std::size_t>(index)];
}

}  // namespace

// These names must match the strings passed to invoke, since the delayed steps are looked up by
// name.
bool NeveMesh::operation(std::string_view name, bool run) {
    return offer(this, name, run,
                 {{"MovePlayer", &NeveMesh::MovePlayer},
                  {"PanelOn", &NeveMesh::PanelOn},
                  {"SwitchScean", &NeveMesh::SwitchScean}});
}

void NeveMesh::onCreate() {
    engine::Wiring(*this, "NeveMesh")
        .need("Target1", Target1)
        .need("Target2", Target2)
        .need("agent1", agent1)
        .need("agent2", agent2)
        .need("MaleAnim", MaleAnim)
        .need("FemaleAnim", FemaleAnim)
        .need("Cam", Cam)
        .need("PanelAnim", PanelAnim)
        .need("Trains", Trains)
        .need("TutorialOb", TutorialOb);
    // Every train goes off before one is switched on, so the door lookup by tag on the first frame
    // meets a single active train.
    for (auto& train : Trains)
        if (train) train->setActive(false);
    const int player = runtime().prefs().getInt(key::Player);
    std::size_t shown = static_cast<std::size_t>(player);
    if (player < 0 || shown >= Trains.size()) {
        runtime().log().writef("NeveMesh: \"Player\" {} names no train; showing train 0", player);
        shown = 0;
    }
    // The bound is tested again because the fallback to 0 is itself out of range when Trains is
    // empty.
    if (shown < Trains.size() && Trains[shown]) Trains[shown]->setActive(true);

    if (TutorialOb) TutorialOb->setActive(runtime().prefs().getInt(key::Tutorial) == 0);
}

void NeveMesh::onFirstFrame() {
    LeftDoor = runtime().findWithTag("TrainLeftDoor");
    RightDoor = runtime().findWithTag("TrainRightDoor");
    if (!LeftDoor || !RightDoor)
        runtime().log().write("NeveMesh: the shown train has no door to open; boarding goes on");
}

void NeveMesh::MoveDoors() {
    if (!istrue) return;
    // The callbacks test this reference before use, as a tween can finish after the component has
    // gone.
    engine::Ref<NeveMesh> self(this);
    engine::Tweens& tweens = runtime().tweens();
    // Each door's step-out starts the other door's slide; both last alike, so the two slides
    // start together.
    if (LeftDoor) {
        engine::Transform& door = LeftDoor->transform();
        tweens.moveLocalX(door, door.localPosition().x + kDoorStep, kDoorSeconds)
            .ease(engine::Ease::Linear)
            .onComplete([self] {
                if (self) self->MoveRightDoor();
            });
    }
    if (RightDoor) {
        engine::Transform& door = RightDoor->transform();
        tweens.moveLocalX(door, door.localPosition().x + kDoorStep, kDoorSeconds)
            .ease(engine::Ease::Linear)
            .onComplete([self] {
                if (self) self->MoveLeftDoor();
            });
    }
    // Door targets are computed from the current position, so a second run would push the doors
    // out another 0.05 and schedule a second MovePlayer; clearing the flag rules out both.
    istrue = false;
    // The doors need 0.5 s to step out and 0.5 s to slide, which leaves them open for 0.5 s before
    // the passengers walk.
    invoke("MovePlayer", 1.5f);
}

void NeveMesh::MoveRightDoor() {
    if (!RightDoor) return;
    engine::Transform& door = RightDoor->transform();
    runtime()
        .tweens()
        .moveLocalZ(door, door.localPosition().z + kDoorSlide, kDoorSeconds)
        .ease(engine::Ease::Linear);
}

void NeveMesh::MoveLeftDoor() {
    if (!LeftDoor) return;
    engine::Transform& door = LeftDoor->transform();
    runtime()
        .tweens()
        .moveLocalZ(door, door.localPosition().z - kDoorSlide, kDoorSeconds)
        .ease(engine::Ease::Linear);
}

void NeveMesh::MovePlayer() {
    if (Cam) Cam->setActive(false);
    auto walk = [](std::vector<engine::Ref<engine::NavAgent>>& agents,
                   const engine::Ref<engine::SceneObject>& target) {
        if (!target) return;
        const glm::vec3 to = target->transform().position();
        for (auto& agent : agents)
            if (agent) agent->setDestination(to);
    };
    walk(agent1, Target1);
    walk(agent2, Target2);
    for (auto* group : {&MaleAnim, &FemaleAnim})
        for (auto& animator : *group)
            if (animator) animator->setBool("Walk", true);
    invoke("PanelOn", 5.0f);
}

void NeveMesh::PanelOn() {
    if (PanelAnim) PanelAnim->setBool("true", true);
    if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowInterstitial();
    invoke("SwitchScean", 1.0f);
}

void NeveMesh::SwitchScean() {
    const int level = runtime().prefs().getInt(key::LevelNo);
    const int mode = runtime().prefs().getInt(key::MoodName);
    if (mode != 0 && mode != 1) return;
    const std::string* scene = entry(mode == 1 ? HillSceanNames : CitySceanNames, level);
    // A listed name may still have no scene in the runtime, so both are checked. With ten names,
    // level 9 gives the last entry and level 10 gives null, which leads back to the menu.
    if (!scene || runtime().scenes().indexOf(*scene) < 0) {
        runtime().log().writef("NeveMesh: \"LevelNo\" {} names no {} level; back to MainScean",
                               level, mode == 1 ? "Hill" : "City");
        load(scene::MainScean);
        return;
    }
    load(*scene);
}

void NeveMesh::OffTutorialPanel() {
    if (TutorialOb) TutorialOb->setActive(false);
}

void NeveMesh::load(std::string_view scene) {
    if (const auto& loader = scene_loader::SceneLoader::current()) {
        loader->load(scene);
    } else {
        runtime().log().writef("NeveMesh: no scene loader to load {}", scene);
    }
}

}  // namespace game
