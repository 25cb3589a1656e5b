// The tutorial pages; see InGameTutorialManager.h.
#include "level/InGameTutorialManager.h"

#include "engine/wiring.h"
#include "shell/keys.h"

namespace game {

// Moves a page index through Obj, hiding the old page before showing the next, and stores the
// tutorial flag on every press of NextButton.
void InGameTutorialManager::onCreate() {
    engine::Wiring(*this, "InGameTutorialManager")
        .need("Obj", Obj)
        .need("TutorialPanel", TutorialPanel);
}

void InGameTutorialManager::show(std::int32_t page, bool shown) {
    if (page >= 0 && static_cast<std::size_t>(page) < Obj.size() &&
        Obj[static_cast<std::size_t>(page)])
        Obj[static_cast<std::size_t>(page)]->setActive(shown);
}

void InGameTutorialManager::onFirstFrame() {
    show(No, true);
}

void InGameTutorialManager::NextButton() {
    // The size becomes signed before the subtraction, so an empty Obj gives -1 and the first press
    // goes straight to hiding the panel.
    if (No < static_cast<std::int32_t>(Obj.size()) - 1) {
        show(No, false);
        ++No;
        show(No, true);
    } else if (TutorialPanel) {
        TutorialPanel->setActive(false);
    }
    runtime().prefs().setInt(key::Tutorial, 1);
}

}  // namespace game
