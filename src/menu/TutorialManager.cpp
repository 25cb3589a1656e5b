// The tutorial's steps and its stored end.
#include "menu/TutorialManager.h"

#include <cassert>

#include "engine/wiring.h"
#include "shell/keys.h"

namespace game {
namespace {
// Walks No along Obj, hiding the old step before showing the new one, and stores the ending
// separately from hiding the tutorial object.
void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void TutorialManager::onCreate() {
    engine::Wiring(*this, "TutorialManager")
        .need("Obj", Obj)
        .need("OkButton", OkButton)
        .need("Tutorial", Tutorial)
        .need("SkipButton", SkipButton);
}

void TutorialManager::onFirstFrame() {
    if (No >= 0 && No < static_cast<int>(Obj.size()))
        setShown(Obj[static_cast<std::size_t>(No)], true);
}

void TutorialManager::MoveToNext() {
    assert(No >= 0 && "the starting step is an index of Obj");
    // The cast comes before the subtraction, so an empty Obj gives -1 and returns here instead of
    // wrapping to a huge unsigned limit.
    if (No >= static_cast<int>(Obj.size()) - 1) return;
    setShown(Obj[static_cast<std::size_t>(No)], false);
    ++No;
    setShown(Obj[static_cast<std::size_t>(No)], true);
    // Tested after the increment: the button shows on steps 1 and 3 and is hidden on 2 and from 4
    // on.
    setShown(OkButton, No != 2 && No < 4);
    if (No >= 1) setShown(SkipButton, false);
}

void TutorialManager::SkipTutorial() {
    setShown(Tutorial, false);
    valueTutorial();
}

void TutorialManager::valueTutorial() {
    runtime().prefs().setInt(key::Tutorial, 1);
}

}  // namespace game
