// The settings card's row of driving-aid switches, each a button whose caption says the
// current choice; the component that flips and reads them lives on the card.
#include "content/menu_aids.h"

#include "engine/ui_kit.h"
#include "menu/DrivingAidSettings.h"

namespace content {

void addDrivingAidSettings(engine::SceneObject& card, float y) {
    namespace ui = engine::ui_kit;
    constexpr glm::vec4 kTeal{0.1f, 0.55f, 0.6f, 1.0f};
    auto& settings = card.add<game::DrivingAidSettings>();
    auto& brake =
        ui::button(card, "BrakeMarkerButton", "", {360, 64}, {0.5f, 0.5f}, {-195, y}, kTeal);
    auto& signals =
        ui::button(card, "SignalShapesButton", "", {360, 64}, {0.5f, 0.5f}, {195, y}, kTeal);
    for (engine::Button* b : {&brake, &signals})
        b->object().child("Text")->get<engine::Text>()->fontSize = 28;
    settings.BrakeMarkerText = brake.object().child("Text")->get<engine::Text>();
    settings.SignalShapesText = signals.object().child("Text")->get<engine::Text>();
    ui::bind(brake, settings, &game::DrivingAidSettings::ToggleBrakeMarker);
    ui::bind(signals, settings, &game::DrivingAidSettings::ToggleSignalShapes);
}

}  // namespace content
