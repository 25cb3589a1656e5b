// The settings card's driving-aid switches: each tap flips its stored choice, the captions say
// the choice, and the choices are kept for the next launch.
#include "menu_driver.h"

namespace menu_test {
namespace {

class DrivingAidSettings : public MenuTest {};

TEST_F(DrivingAidSettings, EachSwitchFlipsItsStoredChoiceAndSaysSo) {
    openMenu();
    tap("Canvas/StartPanel/SettingsButton");
    const char* brake = "Canvas/SettingPanel/Card/BrakeMarkerButton";
    const char* shapes = "Canvas/SettingPanel/Card/SignalShapesButton";
    // A fresh player has the marker on and lamps in colours only, with nothing stored.
    EXPECT_EQ(text(std::string(brake) + "/Text"), "BRAKE MARKER: ON");
    EXPECT_EQ(text(std::string(shapes) + "/Text"), "SIGNAL SHAPES: OFF");
    EXPECT_FALSE(game.prefs().hasKey("BrakeMarker"));

    tap(brake);
    tap(shapes);
    EXPECT_EQ(game.prefs().getInt("BrakeMarker"), 0);
    EXPECT_EQ(game.prefs().getInt("SignalShapes"), 1);
    EXPECT_EQ(text(std::string(brake) + "/Text"), "BRAKE MARKER: OFF");
    EXPECT_EQ(text(std::string(shapes) + "/Text"), "SIGNAL SHAPES: ON");

    reopenMenu();
    tap("Canvas/StartPanel/SettingsButton");
    EXPECT_EQ(text(std::string(brake) + "/Text"), "BRAKE MARKER: OFF");
    tap(brake);
    EXPECT_EQ(game.prefs().getInt("BrakeMarker"), 1);
    EXPECT_EQ(text(std::string(brake) + "/Text"), "BRAKE MARKER: ON");
}

}  // namespace
}  // namespace menu_test
