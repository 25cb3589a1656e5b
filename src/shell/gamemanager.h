// The progress keeper: builds and reads the per-level keys of the prefs store (the City and
// Hill unlock keys and the star keys, each a prefix followed by the level number in decimal).
// It is one of the long-lived objects: placed in the start-up scene, it sets the static
// `instance` on creation and keeps its object across every later load on its first frame; a
// keeper in a scene loaded later finds `instance` live and removes its own object at creation.
// Callers reach it through gamemanager::instance without testing it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime.h"

namespace game {

class gamemanager : public engine::Behaviour {
  public:
    static engine::Ref<gamemanager> instance;

    // Key prefixes, scene settings. The Hill prefix defaults to the City one, so with the
    // defaults City level k and Hill level k share one key.
    std::string ownLevel = "OwnLevel";
    std::string levelStar = "star";
    std::string HillLevel = "OwnLevel";
    std::int32_t current = 0;

    void onCreate() override;
    void onFirstFrame() override;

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
