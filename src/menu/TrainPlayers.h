// TrainPlayers: one record of the garage's train catalog (UIManager::_Trains, six records in
// garage order; a record's position there is the value stored under "Player"). Every value but
// isUnlocked is scene content; isUnlocked is worked out on the menu's first frame, and AdsNo
// counts down in memory only, starting again from the scene's value at every menu load.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct TrainPlayers {
    std::string name;             // also the prefs key of the train's owned flag
    std::int32_t index = 0;       // the train's number; nothing reads it
    std::int32_t price = 0;       // coins; 0 means always owned
    bool Selected = false;        // carries the garage's chosen mark
    std::int32_t TrainSpeed = 0;  // ratings shown on the garage's sliders
    std::int32_t TrainBreak = 0;
    std::int32_t TrainAcceleration = 0;
    std::int32_t AdsNo = 0;   // rewarded ads still needed to open the train
    bool isUnlocked = false;  // the player owns the train
};

}  // namespace game
