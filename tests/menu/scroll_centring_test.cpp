// Centring a picked entry of a level list: the arithmetic on its own, then the City list of
// the menu, which is clamped, and the pulse that picking a level ends.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/tweens.h"
#include "menu/MissionSelect.h"
#include "menu/ScrollRectEnsureVisible.h"
#include "menu_driver.h"

namespace menu_test {
namespace {

using game::ScrollRectEnsureVisible;

// Each scrolling axis moves by the item's offset from the window point, divided by the length that
// is hidden, content minus view. The item right of the window gives 0.2 + 300 / (2000 - 1000) =
// 0.5, and the vertical list gives 0.5 - 100 / (1200 - 700) = 0.3.
TEST(CentredPosition, MovesTheItemOntoTheWindowOnScrollingAxes) {
    struct Case {
        const char* what;
        glm::vec2 current, item, window, content, view;
        bool horizontal, vertical, clamp;
        glm::vec2 expected;
    };
    // The same item 400 to the left gives 0.1 - 0.4 = -0.3, which stays when unrestricted and
    // becomes 0 when clamped; 0.9 + 0.5 = 1.4 is cut to 1. Where content and view are equal there
    // is no hidden length to divide by, so the position must come back unchanged, as it must on an
    // axis whose flag is off.
    const Case cases[] = {
        {"already centred",
         {0.3f, 0.6f},
         {0, 0},
         {0, 0},
         {2000, 800},
         {1000, 800},
         true,
         true,
         true,
         {0.3f, 0.6f}},
        {"item right of window",
         {0.2f, 0},
         {300, 0},
         {0, 0},
         {2000, 600},
         {1000, 600},
         true,
         false,
         true,
         {0.5f, 0}},
        {"item left, clamped at 0",
         {0.1f, 0},
         {-400, 0},
         {0, 0},
         {2000, 600},
         {1000, 600},
         true,
         false,
         true,
         {0, 0}},
        {"item left, unrestricted",
         {0.1f, 0},
         {-400, 0},
         {0, 0},
         {2000, 600},
         {1000, 600},
         true,
         false,
         false,
         {-0.3f, 0}},
        {"far right, clamped at 1",
         {0.9f, 0},
         {500, 0},
         {0, 0},
         {2000, 600},
         {1000, 600},
         true,
         false,
         true,
         {1, 0}},
        {"vertical list",
         {0, 0.5f},
         {0, -100},
         {0, 0},
         {500, 1200},
         {500, 700},
         false,
         true,
         true,
         {0, 0.3f}},
        {"content as large as view",
         {0.4f, 0.4f},
         {100, 100},
         {0, 0},
         {800, 600},
         {800, 600},
         true,
         true,
         true,
         {0.4f, 0.4f}},
        {"axis that does not scroll",
         {0.25f, 0.75f},
         {100, 100},
         {0, 0},
         {2000, 2000},
         {1000, 1000},
         false,
         false,
         true,
         {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = ScrollRectEnsureVisible::centredPosition(
            c.current, c.item, c.window, c.content, c.view, c.horizontal, c.vertical, c.clamp);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.what;
    }
}

class CityList : public MenuTest {
  protected:
    // Reaches the list by the player's own route, one panel after another, so the order of the
    // taps matters.
    void open() {
        openMenu();
        tap("Canvas/StartPanel/PlayButton");
        tap("Canvas/GaragePanel/NextButton");
        tap("Canvas/ModePanel/CityButton");
    }
    // Dereferences the component at once, so the tile must exist and carry a UiRect. Entries count
    // from 0, and the tests take 0 and 9 as the two ends.
    engine::UiRect& tile(int k) {
        return *at(fmt::format("Canvas/CityLevelsPanel/LevelScroll/Content/Levels/Level{}", k))
                    .get<engine::UiRect>();
    }
    engine::SceneObject& view() { return at("Canvas/CityLevelsPanel/LevelScroll"); }
    ScrollRectEnsureVisible& centring() { return *view().get<ScrollRectEnsureVisible>(); }
    float normalizedX() { return view().get<engine::ScrollView>()->normalizedPosition().x; }
};

TEST_F(CityList, CentringPutsAMiddleEntryUnderTheWindowCentre) {
    open();
    centring().CenterOnItem(tile(5));
    // Runs a frame before the screen centres are read, so they are compared as the menu stands
    // after an update.
    game.frames(1);
    const glm::vec2 item = game.rt().ui().screenCenterOf(tile(5));
    const glm::vec2 window = game.rt().ui().screenCenterOf(*view().get<engine::UiRect>());
    EXPECT_NEAR(item.x, window.x, 1.0f);
    // Strictly between 0 and 1 shows that entry 5 was centred without the clamp stepping in.
    EXPECT_GT(normalizedX(), 0.0f);
    EXPECT_LT(normalizedX(), 1.0f);
}

TEST_F(CityList, CentringTheEndEntriesOfTheClampedListStopsAtItsEnds) {
    open();
    // No frame runs before the position is read: CenterOnItem must set it within the call.
    centring().CenterOnItem(tile(9));
    EXPECT_FLOAT_EQ(normalizedX(), 1.0f);
    centring().CenterOnItem(tile(0));
    EXPECT_FLOAT_EQ(normalizedX(), 0.0f);
    // Centring an entry again when the list already rests at that end must not move it.
    centring().CenterOnItem(tile(0));
    EXPECT_FLOAT_EQ(normalizedX(), 0.0f);
}

TEST_F(CityList, CentredEntryPulsesUntilALevelIsPicked) {
    open();
    centring().CenterOnItem(tile(2));
    game.step(0.5);
    // The bounds before and after the pick do not overlap, above 1.05 here and within 0.05 of 1
    // below, so a scale that never changed cannot pass both.
    EXPECT_GT(tile(2).transform().localScale().x, 1.05f);
    EXPECT_EQ(ScrollRectEnsureVisible::instance->anim, &tile(2));
    game::MissionSelect::instance->Mission(2);
    game.frames(2);
    EXPECT_FALSE(game.rt().tweens().isTweening(tile(2).object()));
    EXPECT_NEAR(tile(2).transform().localScale().x, 1.0f, 0.05f);
}

TEST_F(CityList, WindowIsTheListsOwnMask) {
    open();
    // Compares pointers, so an equal rectangle on another object would not do.
    EXPECT_EQ(centring().maskTransform, view().get<engine::UiRect>());
}

}  // namespace
}  // namespace menu_test
