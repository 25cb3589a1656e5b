// The keeper's key building and the level scroll scan. Keys are built in a stack buffer, so the
// per-frame reads of the level lists allocate nothing.
#include "shell/gamemanager.h"

#include <fmt/format.h>

namespace game {

engine::Ref<gamemanager> gamemanager::instance;

namespace {
// prefix + level number in decimal ("OwnLevel12", "star-3").
struct LevelKey {
    fmt::memory_buffer text;
    LevelKey(std::string_view prefix, int levelNumber) {
        fmt::format_to(std::back_inserter(text), "{}{}", prefix, levelNumber);
    }
    // The view points into `text`, so it is valid only while this LevelKey lives. In read and
    // write the temporary lasts to the end of the full expression, which covers the prefs call;
    // the two key getters copy it into a std::string before it goes.
    std::string_view view() const { return {text.data(), text.size()}; }
};
}  // namespace

void gamemanager::onCreate() {
    // A keeper placed beside the installed one is a duplicate.
    if (const auto* installed = runtime().findService<gamemanager>();
        installed && installed != this)
        runtime().destroy(object());
}

int gamemanager::read(std::string_view prefix, int levelNumber) {
    return runtime().prefs().getInt(LevelKey(prefix, levelNumber).view());
}

void gamemanager::write(std::string_view prefix, int levelNumber, int value) {
    runtime().prefs().setInt(LevelKey(prefix, levelNumber).view(), value);
}

void gamemanager::setCityLevel(int levelNumber, int val) {
    write(ownLevel, levelNumber, val);
}
void gamemanager::setHillLevel(int levelNumber, int val) {
    write(HillLevel, levelNumber, val);
}
int gamemanager::getCityLevel(int levelNumber) {
    return read(ownLevel, levelNumber);
}
int gamemanager::getHillLevel(int levelNumber) {
    return read(HillLevel, levelNumber);
}
std::string gamemanager::cityLevelKey(int levelNumber) const {
    return std::string(LevelKey(ownLevel, levelNumber).view());
}
std::string gamemanager::hillLevelKey(int levelNumber) const {
    return std::string(LevelKey(HillLevel, levelNumber).view());
}
void gamemanager::setStars(int levelNumber, int starNumbers) {
    write(levelStar, levelNumber, starNumbers);
}
int gamemanager::getLevelStar(int levelNumber) {
    return read(levelStar, levelNumber);
}

// Level 0 counts too: if its key reads 0 the result is 0. With levels 0 to 11 nonzero and level 12
// reading 0, the result is 12.
int gamemanager::getOwnLevelScroll() {
    for (int k = 0; k < 100; ++k)
        if (getCityLevel(k) == 0) return k;
    // Reached only when no level from 0 to 99 reads 0; the result then hangs on level 99 alone,
    // 100 if it holds exactly 1 and otherwise 1.
    return getCityLevel(99) == 1 ? 100 : 1;
}

}  // namespace game
