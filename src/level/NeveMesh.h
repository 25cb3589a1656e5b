// NeveMesh: the station boarding scene between the level choice and the level. On creation it
// shows the chosen train ("Player") and, before the tutorial has been passed, the tutorial
// object; on its first frame it takes the doors of the one train left active. MoveDoors(),
// bound by the scene to the moment the scene is shown, runs the boarding once, on game time:
//   0.0 s  both doors step out 0.05 along their local x (0.5 s, linear)
//   0.5 s  each door slides 0.5 along its local z, the two in opposite directions (0.5 s)
//   1.5 s  MovePlayer: the door camera goes off, both passenger groups walk to their targets
//   6.5 s  PanelOn: the closing panel animates in and an interstitial is offered
//   7.5 s  SwitchScean: the level of the stored mode ("MoodName") and number ("LevelNo") loads
// An interstitial holds the time scale at 0, so the load waits for it to close.
//
// Stored values the menu should never write but an old or damaged store may hold: a "Player"
// outside the train list shows train 0; a "LevelNo" that names no level scene of the mode
// (past the last level once it is won, or negative) goes back to "MainScean" rather than
// leaving the player on the platform. Both are logged. A mode other than 0 or 1 loads nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/nav_agent.h"
#include "engine/runtime.h"

namespace game {

class NeveMesh : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> Target1;  // where the first passenger group walks to
    engine::Ref<engine::SceneObject> Target2;  // where the second group walks to
    std::vector<engine::Ref<engine::NavAgent>> agent1;
    std::vector<engine::Ref<engine::NavAgent>> agent2;
    std::vector<engine::Ref<engine::Animator>> MaleAnim;    // bool "Walk"
    std::vector<engine::Ref<engine::Animator>> FemaleAnim;  // bool "Walk"
    // The chosen train's doors, found on the first frame (scene values are replaced).
    engine::Ref<engine::SceneObject> LeftDoor;
    engine::Ref<engine::SceneObject> RightDoor;
    engine::Ref<engine::SceneObject> Cam;  // switched off when the passengers start walking

  private:
    bool istrue = true;  // the boarding has not started yet

  public:
    engine::Ref<engine::Animator> PanelAnim;  // the closing panel, bool "true"
    std::vector<std::string> CitySceanNames;  // level scenes by level number
    std::vector<std::string> HillSceanNames;
    std::vector<engine::Ref<engine::SceneObject>> Trains;  // garage order: index = "Player"
    engine::Ref<engine::SceneObject> TutorialOb;

    void onCreate() override;
    void onFirstFrame() override;

    void MoveDoors();
    void MoveRightDoor();
    void MoveLeftDoor();
    void MovePlayer();
    void PanelOn();
    void SwitchScean();
    void OffTutorialPanel();

    bool operation(std::string_view name, bool run) override;

  private:
    void load(std::string_view scene);
};

}  // namespace game
