// The progress keeper: builds and reads the per-level keys of the prefs store (the City and
// Hill unlock keys and the star keys, each a prefix followed by the level number in decimal).
// It is one of the long-lived objects: installed with the runtime's services on an object of
// its own that lives as long as the runtime, the installation setting the static `instance`;
// a keeper in a scene loaded later finds `instance` live and removes its own object at
// creation. Callers reach it through the runtime (of()), which answers null where none is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime.h"
#include "shell/keys.h"

namespace game {

class gamemanager : public engine::Behaviour {
  public:
    static engine::Ref<gamemanager> instance;
    // The keeper installed on this runtime; null, with one log line, where none is.
    static gamemanager* of(engine::Runtime& rt) {
        return rt.require<gamemanager>("The progress keeper (gamemanager)");
    }

    // Key prefixes, scene settings. The Hill prefix defaults to the City one, so with the
    // defaults City level k and Hill level k share one key.
    std::string ownLevel{key::OwnLevel};
    std::string levelStar{key::star};
    std::string HillLevel{key::OwnLevel};
    std::int32_t current = 0;

    void onCreate() override;

    void setCityLevel(int levelNumber, int val);
    void setHillLevel(int levelNumber, int val);
    int getCityLevel(int levelNumber);
    int getHillLevel(int levelNumber);
    // The keys getCityLevel and getHillLevel read, for callers that read them every frame and
    // build them once.
    std::string cityLevelKey(int levelNumber) const;
    std::string hillLevelKey(int levelNumber) const;
    void setStars(int levelNumber, int starNumbers);
    int getLevelStar(int levelNumber);
    // The first City level whose unlock key reads 0, scanning levels 0 to 99.
    int getOwnLevelScroll();

  private:
    int read(std::string_view prefix, int levelNumber);
    void write(std::string_view prefix, int levelNumber, int value);
};

}  // namespace game
