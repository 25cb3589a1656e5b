// MissionSelect: the two level lists (City entries under bparent, Hill entries under
// bHillparent; entry k is level k of its mode). Each entry carries a Button, a Text label and a
// child "Lock". On its first frame the first list of the scene becomes `instance`, opens level
// 0 of both modes through the progress keeper and labels the entries "LEVEL 1", "LEVEL 2", ...;
// every frame after that it derives each entry's lock from the stored unlock keys, City then
// Hill, so an unlock made anywhere shows on the next frame. Picking an entry (Mission) records
// it and stops the pulse of the entry centred before. The per-frame refresh reads each entry's
// button, lock and unlock key from a list made once, not from a search and a key built anew.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class gamemanager;

class MissionSelect : public engine::Behaviour {
  public:
    inline static engine::Ref<MissionSelect> instance;
    // The value last read from "LevelMaxNo".
    inline static int LevelNo = 0;

    engine::Ref<engine::SceneObject> bparent;      // City entries
    engine::Ref<engine::SceneObject> bHillparent;  // Hill entries
    int iii = 0;                                   // the entry that level() highlights
    int current = 0;                               // "Mission" as read on the first frame
    engine::Ref<engine::SceneObject> _anim;        // the highlight marker last shown

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void level();
    void Selected();
    void Mission(int index);
    void back();
    void Up();

  private:
    enum class Mode { City, Hill };
    // What the lock refresh touches on one entry.
    struct Entry {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::SceneObject> lock;
        std::string key;  // the level's unlock key, as the keeper builds it
    };
    // The entries of one list, made again when the list, its size or the keeper change.
    struct EntryList {
        engine::Ref<engine::SceneObject> parent;
        engine::Ref<gamemanager> keeper;
        std::vector<Entry> entries;
    };
    void refresh(Mode mode, bool label);
    const std::vector<Entry>& entriesOf(Mode mode, engine::SceneObject& list, gamemanager& keeper);
    engine::Routine highlight();
    engine::Routine endPulse(engine::Ref<engine::UiRect> item);

    EntryList city_, hill_;
};

}  // namespace game
