// DrivingAidSettings: the two driving-aid switches of the menu's settings panel. The brake
// marker switch turns the brake-point marker on and off; the signals switch chooses lamps in
// colours only or in colours and shapes. Each press flips its stored choice (shell/DrivingAids.h);
// the captions are read back from the store as the card opens, after each press and every
// frame, so they always say what a level started now would show.
#pragma once

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class DrivingAidSettings : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> BrakeMarkerText, SignalShapesText;

    void ToggleBrakeMarker();
    void ToggleSignalShapes();
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
};

}  // namespace game
