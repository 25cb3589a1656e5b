// The two stores; the log line names the entry (the button's parent) by its place in its list.
#include "menu/LvlButton.h"

#include "shell/keys.h"

namespace game {

void LvlButton::LevelNumber(int no) {
    runtime().prefs().setInt(key::UnlockLvlNumber, no);
    const engine::SceneObject* entry = object().parent();
    runtime().log().writef("LvlButton {}", entry ? static_cast<int>(entry->siblingIndex()) : -1);
}

void LvlButton::HillLevelNumber(int No) {
    runtime().prefs().setInt(key::UnlockHillLvlNumber, No);
}

}  // namespace game
