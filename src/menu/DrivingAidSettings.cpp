// The driving-aid switches; see DrivingAidSettings.h.
#include "menu/DrivingAidSettings.h"

#include "engine/wiring.h"
#include "shell/DrivingAids.h"

namespace game {
namespace {

// Two stored choices are turned into captions here, and presses on the switches change those
// choices. A press stores the opposite of what the shown-test from shell/DrivingAids.h reports,
// then runs the frame refresh at once, so the caption changes within the same call. The class
// keeps no copy of either choice. The caption helper skips an unset text and assigns only when the
// words differ, so refreshing every frame does not rewrite an unchanged caption.
void caption(const engine::Ref<engine::Text>& text, const char* words) {
    if (text && text->text != words) text->text = words;
}

}  // namespace

void DrivingAidSettings::onCreate() {
    engine::Wiring(*this, "DrivingAidSettings")
        .need("BrakeMarkerText", BrakeMarkerText)
        .need("SignalShapesText", SignalShapesText);
}

void DrivingAidSettings::ToggleBrakeMarker() {
    runtime().prefs().setInt("BrakeMarker", brakeMarkerShown(runtime().prefs()) ? 0 : 1);
    onFrame();
}

void DrivingAidSettings::ToggleSignalShapes() {
    runtime().prefs().setInt("SignalShapes", signalShapesShown(runtime().prefs()) ? 0 : 1);
    onFrame();
}

void DrivingAidSettings::onEnable() {
    onFrame();
}

void DrivingAidSettings::onFrame() {
    const engine::Prefs& prefs = runtime().prefs();
    caption(BrakeMarkerText, brakeMarkerShown(prefs) ? "BRAKE MARKER: ON" : "BRAKE MARKER: OFF");
    caption(SignalShapesText,
            signalShapesShown(prefs) ? "SIGNAL SHAPES: ON" : "SIGNAL SHAPES: OFF");
}

}  // namespace game
