// The menu's layout on the 1920x1080 reference screen: every button of a panel lies whole on
// screen, below the strip the top banner covers, and no two buttons shown together on one panel
// overlap, so each can be pressed. Level tiles move inside their scrolling list and are left
// out. The garage is looked at on an owned and on a locked train, whose buttons differ.
#include <gtest/gtest.h>

#include <vector>

#include "menu_driver.h"

namespace menu_test {
namespace {

using Layout = MenuTest;

// The adaptive banner at "top" is about 50 dp high: 132 pixels on the reference phone.
constexpr float kBannerStrip = 135.0f;

bool insideScrollContent(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (p->name == "Content") return true;
    return false;
}

// Whether `o` shows whenever `group` does.
bool shownWith(const engine::SceneObject& o, const engine::SceneObject& group) {
    for (const engine::SceneObject* p = &o; p && p != &group; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

void checkPanels(engine::SceneObject& canvas) {
    for (engine::SceneObject* group : canvas.children()) {
        SCOPED_TRACE(group->name);
        std::vector<std::pair<std::string, engine::Rect>> placed;
        for (engine::Button* b : group->getAllInChildren<engine::Button>(true)) {
            if (insideScrollContent(b->object()) || !shownWith(b->object(), *group)) continue;
            const engine::Rect r = b->object().get<engine::UiRect>()->canvasRect();
            EXPECT_GE(r.min.x, 0.0f) << b->object().name;
            EXPECT_GE(r.min.y, 0.0f) << b->object().name;
            EXPECT_LE(r.max.x, 1920.0f) << b->object().name;
            EXPECT_LE(r.max.y, 1080.0f - kBannerStrip) << b->object().name;
            for (const auto& [name, other] : placed) {
                const engine::Rect both = r.intersect(other);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << b->object().name << " overlaps " << name;
            }
            placed.emplace_back(b->object().name, r);
        }
    }
}

TEST_F(Layout, ButtonsOfEachPanelAreOnScreenAndApart) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    checkPanels(at("Canvas"));
    tap("Canvas/GaragePanel/NextTrain");
    checkPanels(at("Canvas"));
}

}  // namespace
}  // namespace menu_test
