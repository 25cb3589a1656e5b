// TutorialManager: the menu's first-run tutorial, a row of step objects shown one at a time.
// The first frame shows the scene's starting step; MoveToNext walks forward (never past the
// last step), showing the OK button only on the steps that have one and dropping the skip
// button once the player has moved on. The tutorial ends through SkipTutorial or a button
// bound to valueTutorial, which stores "Tutorial" = 1 so it is not shown again.
#pragma once

#include <vector>

#include "engine/runtime.h"

namespace game {

class TutorialManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> Obj;  // the steps, in order
    int No = 0;                                         // the current step
    engine::Ref<engine::SceneObject> OkButton;
    engine::Ref<engine::SceneObject> Tutorial;  // the whole tutorial object
    engine::Ref<engine::SceneObject> SkipButton;

    void onCreate() override;
    void onFirstFrame() override;
    void MoveToNext();
    void SkipTutorial();
    void valueTutorial();
};

}  // namespace game
