// The level lists' set-up, lock refresh and picking. The lock refresh reads one unlock key per
// entry every frame; the keys come from the keeper once, when the entry list is made.
#include "menu/MissionSelect.h"

#include <fmt/format.h>

#include "engine/tweens.h"
#include "engine/ui.h"
#include "engine/wiring.h"
#include "menu/ScrollRectEnsureVisible.h"
#include "shell/gamemanager.h"
#include "shell/keys.h"

namespace game {

// Both level lists are kept in step with the stored unlocks here, and the player's pick is
// recorded. refresh does the shared work for either mode: the first frame asks it for labels as
// well, later frames for locks alone. It takes its entries from entriesOf, which rebuilds a mode's
// cached list only when needed. Picking goes through Mission, which writes the store and settles
// the entry held by ScrollRectEnsureVisible. The refresh paths do nothing until a gamemanager
// instance exists.
void MissionSelect::onCreate() {
    engine::Wiring(*this, "MissionSelect")
        .need("bparent", bparent)
        .need("bHillparent", bHillparent);
}

void MissionSelect::onFirstFrame() {
    // A second list in the scene stops here, without becoming the instance or labelling entries,
    // though its onFrame still refreshes locks.
    if (instance && instance.get() != this) return;
    instance = this;
    current = runtime().prefs().getInt(key::Mission);
    // Without a keeper the lists cannot be read; they stay as the scene built them.
    if (!gamemanager::instance) return;
    // Both writes come before the refreshes, which read the same unlock keys, so level 0 already
    // shows as open on this frame.
    gamemanager::instance->setCityLevel(0, 1);
    gamemanager::instance->setHillLevel(0, 1);
    refresh(Mode::City, true);
    refresh(Mode::Hill, true);
}

void MissionSelect::onFrame() {
    if (!gamemanager::instance) return;
    refresh(Mode::City, false);
    refresh(Mode::Hill, false);
}

const std::vector<MissionSelect::Entry>& MissionSelect::entriesOf(Mode mode,
                                                                  engine::SceneObject& list,
                                                                  gamemanager& keeper) {
    EntryList& made = mode == Mode::City ? city_ : hill_;
    // The cache is reused while the list object, the keeper and the number of children are
    // unchanged. The children themselves are not compared, so entries are expected to keep their
    // places once the list is made. The returned reference points into city_ or hill_ and its
    // contents hold until that mode is rebuilt.
    if (made.parent == &list && made.keeper == &keeper && made.entries.size() == list.childCount())
        return made.entries;
    made.parent = &list;
    made.keeper = &keeper;
    made.entries.clear();
    for (std::size_t k = 0; k < list.childCount(); ++k) {
        engine::SceneObject& entry = list.childAt(k);
        const int level = static_cast<int>(k);
        made.entries.push_back(
            {entry.get<engine::Button>(), entry.child("Lock"),
             mode == Mode::City ? keeper.cityLevelKey(level) : keeper.hillLevelKey(level)});
    }
    return made.entries;
}

void MissionSelect::refresh(Mode mode, bool label) {
    engine::SceneObject* list = mode == Mode::City ? bparent.get() : bHillparent.get();
    if (!list) return;
    if (label) {
        for (std::size_t k = 0; k < list->childCount(); ++k)
            if (auto* text = list->childAt(k).getInChildren<engine::Text>(true))
                text->text = fmt::format("LEVEL {}", k + 1);
    }
    const engine::Prefs& prefs = runtime().prefs();
    const std::vector<Entry>& entries = entriesOf(mode, *list, *gamemanager::instance);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Entry& entry = entries[k];
        // Only a stored value of exactly 1 unlocks an entry. Button and lock are checked
        // separately, so an entry that lacks one still has the other updated.
        const bool unlocked = prefs.getInt(entry.key) == 1;
        if (engine::Button* button = entry.button.get()) button->interactable = unlocked;
        if (engine::SceneObject* lock = entry.lock.get()) lock->setActive(!unlocked);
        if (unlocked) iii = static_cast<int>(k);
    }
}

void MissionSelect::Up() {
    if (gamemanager::instance) refresh(Mode::City, false);
}

void MissionSelect::Mission(int index) {
    engine::Prefs& prefs = runtime().prefs();
    LevelNo = prefs.getInt(key::LevelMaxNo);
    // The stored maximum never goes down here: with 5 stored, picking 7 raises it to 7 and picking
    // 3 leaves it at 5. LevelNo keeps the value read before this write.
    if (index >= LevelNo) prefs.setInt(key::LevelMaxNo, index);
    prefs.setInt(key::Mission, index);
    runtime().log().writef("Index{}", prefs.getInt(key::Mission));
    if (ScrollRectEnsureVisible::instance) {
        engine::Ref<engine::UiRect> item = ScrollRectEnsureVisible::instance->anim;
        if (item) {
            runtime().tweens().scale(item->transform(), 1.0f, 0.01f);
            startRoutine(endPulse(item));
        }
    }
    Up();
}

// The item is passed by value so the routine owns its Ref across the wait; a reference to the
// caller's local would dangle. It is tested again afterwards because the entry may be gone by the
// end of the frame.
engine::Routine MissionSelect::endPulse(engine::Ref<engine::UiRect> item) {
    co_await engine::endOfFrame();
    if (item) runtime().tweens().kill(item->transform());
}

void MissionSelect::back() {
    if (!ScrollRectEnsureVisible::instance) return;
    if (engine::Ref<engine::UiRect> item = ScrollRectEnsureVisible::instance->anim)
        runtime().tweens().scale(item->transform(), 1.0f, 0.01f);
}

void MissionSelect::Selected() {
    // current was read on the first frame, so this puts that earlier choice back over a pick made
    // since.
    runtime().prefs().setInt(key::Mission, current);
}

void MissionSelect::level() {
    startRoutine(highlight());
}

engine::Routine MissionSelect::highlight() {
    co_await engine::endOfFrame();
    engine::SceneObject* list = bparent.get();
    if (!list || iii < 0 || iii >= static_cast<int>(list->childCount())) co_return;
    engine::SceneObject& entry = list->childAt(static_cast<std::size_t>(iii));
    // The marker is found by position, as the second child of the entry's fifth child, hence the
    // minimum counts of 5 and 2. Reordering an entry's children in the scene would make this pick
    // another object.
    if (entry.childCount() < 5 || entry.childAt(4).childCount() < 2) {
        runtime().log().writef("MissionSelect: City entry {} has no highlight marker", iii);
        co_return;
    }
    _anim = &entry.childAt(4).childAt(1);
    _anim->setActive(true);
}

}  // namespace game
