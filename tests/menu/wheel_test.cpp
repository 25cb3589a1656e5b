// The lucky wheel as a player sees it: a spin turns the wheel for about three seconds, and the
// prize it pays is the one written on the segment under the pointer when it stops, on the
// first opening of the wheel and on every later one, and is reported as a gain of the wheel.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "menu_driver.h"

namespace menu_test {
namespace {

class MenuWheel : public MenuTest {
  protected:
    int prizeUnderThePointer();
};

// The prize written on the segment nearest the pointer.
int MenuWheel::prizeUnderThePointer() {
    const glm::vec2 pointer =
        at("Canvas/WheelPanel/Card/Pointer").get<engine::UiRect>()->canvasRect().center();
    engine::SceneObject& wheel = at("Canvas/WheelPanel/Card/Spinner/Wheel");
    float nearest = std::numeric_limits<float>::max();
    int prize = 0;
    for (engine::SceneObject* segment : wheel.children()) {
        if (!segment->name.starts_with("Segment")) continue;
        const float d =
            glm::distance(segment->get<engine::UiRect>()->canvasRect().center(), pointer);
        if (d < nearest) {
            nearest = d;
            prize = std::stoi(segment->get<engine::Text>()->text);
        }
    }
    return prize;
}

TEST_F(MenuWheel, StopsAfterAboutThreeSecondsWithThePaidPrizeUnderThePointer) {
    openMenu();
    for (int opening = 0; opening < 4; ++opening) {
        SCOPED_TRACE(opening);
        tap("Canvas/StartPanel/SpinButton");
        ASSERT_TRUE(shown("Canvas/WheelPanel/Card/SpinButton"));
        const int before = coins();
        tap("Canvas/WheelPanel/Card/SpinButton");
        EXPECT_FALSE(shown("Canvas/WheelPanel/Card/SpinButton")) << "one spin per opening";
        double turned = 0.0;
        while (coins() == before && turned < 10.0) {
            game.frames(1);
            turned += support::HeadlessGame::kFrame;
        }
        const int paid = coins() - before;
        ASSERT_TRUE(paid == 100 || paid == 200 || paid == 500) << paid;
        EXPECT_GT(turned, 2.3);
        EXPECT_LT(turned, 3.7);
        EXPECT_EQ(prizeUnderThePointer(), paid);
        ASSERT_FALSE(progression().resourceEvents().empty());
        EXPECT_EQ(progression().resourceEvents().back(),
                  (progression_analytics::ResourceEvent{progression_analytics::FlowType::Source,
                                                        "Currency", float(paid), "Lucky Wheel",
                                                        "Coins"}));
        tap(fmt::format("WheelReward{}/Popup/Card/OkButton", paid));
        tap("Canvas/WheelPanel/Card/CloseButton");
    }
}

}  // namespace
}  // namespace menu_test
