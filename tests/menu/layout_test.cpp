// The menu's layout on the 1920x1080 reference screen: every button of a panel lies whole on
// screen, below the strip the top banner covers, and no two buttons shown together on one panel
// overlap, so each can be pressed. Level tiles move inside their scrolling list and are left
// out. The garage is looked at on an owned and on a locked train, whose buttons differ.
//
// Then the same against the ad views the ads SDK really lays out, on phone shapes of 16:9,
// 19.5:9 and 4:3: no button, slider or text shown on a panel (or on the tutorial) lies under
// the top banner, and none of the settings or exit card lies under the medium rectangle that
// comes up with them. Every other scene is walked the same way in the content suite.
//
// And the pieces that used to collide: the tutorial's OK stays on its step card, the level
// list's "YOU ARE HERE" star stands beside its words, PLAY, the menu's main action, is never
// smaller than another button of the start panel while the intro pops and pulses them, the
// wheel's prizes never run into each other and its prize card stands centred on the wheel's
// card with the segment under the pointer still in view.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST_F(Layout, TutorialOkStaysOnItsStepCard) {
    openMenu({.tutorialPassed = false});
    game.step(1.0);
    for (int step = 0; step < 5 && shown("TutorialCanvas/Tutorial/OkButton"); ++step) {
        SCOPED_TRACE(step);
        const engine::Rect ok =
            at("TutorialCanvas/Tutorial/OkButton").get<engine::UiRect>()->canvasRect();
        const engine::Rect card = at(fmt::format("TutorialCanvas/Tutorial/Step{}", step))
                                      .get<engine::UiRect>()
                                      ->canvasRect();
        EXPECT_EQ(ok.intersect(card).width(), ok.width());
        EXPECT_EQ(ok.intersect(card).height(), ok.height());
        tap("TutorialCanvas/Tutorial/OkButton");
    }
}

TEST_F(Layout, YouAreHereStarStandsBesideItsWords) {
    openMenu();
    tap("Canvas/StartPanel/PlayButton");
    tap("Canvas/GaragePanel/NextButton");
    tap("Canvas/ModePanel/CityButton");
    game.step(1.0);
    engine::SceneObject& badge =
        at("Canvas/CityLevelsPanel/LevelScroll/Content/AdButtons/AdEntry0/Train");
    ASSERT_TRUE(badge.activeInHierarchy());
    const engine::Rect words = badge.child("Text")->get<engine::UiRect>()->canvasRect();
    const engine::Rect star = badge.child("starIcon")->get<engine::UiRect>()->canvasRect();
    const engine::Rect both = words.intersect(star);
    EXPECT_FALSE(both.width() > 0 && both.height() > 0);
}

TEST_F(Layout, WheelPrizesStandApartAndThePrizeCardIsCentredBelowThePointer) {
    openMenu();
    tap("Canvas/StartPanel/SpinButton");
    engine::SceneObject& wheel = at("Canvas/WheelPanel/Card/Spinner/Wheel");
    // How wide a prize's label is across its segment: its rectangle turned by its own
    // rotation, measured along the wheel's rim where it stands.
    std::vector<std::pair<glm::vec2, float>> labels;
    for (engine::SceneObject* segment : wheel.children()) {
        if (!segment->name.starts_with("Segment")) continue;
        const glm::vec2 at = glm::vec2(segment->transform().localPosition());
        const glm::vec2 size = segment->get<engine::UiRect>()->size;
        const float turn =
            glm::radians(engine::eulerAngles(segment->transform().localRotation()).z) -
            (std::atan2(at.y, at.x) + glm::half_pi<float>());
        labels.emplace_back(at,
                            size.x * std::abs(std::cos(turn)) + size.y * std::abs(std::sin(turn)));
    }
    ASSERT_GE(labels.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& [a, across] = labels[i];
        const auto& [b, otherAcross] = labels[(i + 1) % labels.size()];
        EXPECT_GE(glm::distance(a, b), 0.5f * (across + otherAcross)) << "segments " << i;
    }

    tap("Canvas/WheelPanel/Card/SpinButton");
    engine::SceneObject* card = nullptr;
    for (double t = 0; t < 10.0 && !card; t += support::HeadlessGame::kFrame) {
        game.frames(1);
        if (engine::SceneObject* reward = game.rt().findWithTag("WheelReward"))
            card = reward->find("Popup/Card");
    }
    ASSERT_NE(card, nullptr);
    game.frames(30);
    const engine::Rect prize = card->get<engine::UiRect>()->canvasRect();
    const engine::Rect wheelCard = at("Canvas/WheelPanel/Card").get<engine::UiRect>()->canvasRect();
    EXPECT_NEAR(prize.center().x, wheelCard.center().x, 1.0f);
    const engine::Rect pointer =
        at("Canvas/WheelPanel/Card/Pointer").get<engine::UiRect>()->canvasRect();
    EXPECT_GT(pointer.min.y, prize.max.y) << "the prize card covers the pointer";
}

TEST_F(Layout, PlayIsNeverSmallerThanTheOtherStartButtons) {
    openMenu();
    const engine::SceneObject& start = at("Canvas/StartPanel");
    // Through the intro and a few pulses.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        game.frames(1);
        const engine::Rect play =
            at("Canvas/StartPanel/PlayButton").get<engine::UiRect>()->canvasRect();
        for (const engine::Button* b : start.getAllInChildren<engine::Button>(false)) {
            if (b->object().name == "PlayButton") continue;
            const engine::Rect other = b->object().get<engine::UiRect>()->canvasRect();
            ASSERT_GE(play.width() * play.height(), other.width() * other.height())
                << b->object().name << " at frame " << frame;
        }
    }
}

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1440, 1080}};

class AdClearLayout : public MenuTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override { game.rt().screen() = {GetParam().width, GetParam().height}; }

    std::vector<std::pair<std::string, engine::Rect>> adViews() { return game.adViews(); }

    bool hasBannerAtTop() {
        std::vector<ads_sdk::ViewInfo> views;
        ads().views(views);
        return std::any_of(views.begin(), views.end(), [](const ads_sdk::ViewInfo& v) {
            return v.format == ads_sdk::Format::Banner && v.rect.y == 0 && v.rect.height > 0;
        });
    }

    // Every button, slider and non-empty text shown under `root` lies on screen and clear of
    // every ad view on screen.
    void checkClear(engine::SceneObject& root) {
        const auto views = adViews();
        ASSERT_FALSE(views.empty());
        const glm::vec2 canvas = game.rt().ui().fit().size;
        std::vector<engine::SceneObject*> parts;
        for (auto* b : root.getAllInChildren<engine::Button>(false)) parts.push_back(&b->object());
        for (auto* s : root.getAllInChildren<engine::Slider>(false)) parts.push_back(&s->object());
        for (auto* t : root.getAllInChildren<engine::Text>(false))
            if (!t->text.empty()) parts.push_back(&t->object());
        ASSERT_FALSE(parts.empty()) << root.name;
        for (engine::SceneObject* o : parts) {
            if (insideScrollContent(*o)) continue;
            const engine::Rect r = o->get<engine::UiRect>()->canvasRect();
            const std::string what = fmt::format("{}/{}", o->parent()->name, o->name);
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= canvas.x && r.max.y <= canvas.y)
                << what << " is off screen";
            for (const auto& [label, view] : views) {
                const engine::Rect both = r.intersect(view);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << what << " is under " << label;
            }
        }
    }

    // Lets intros and ad loads finish.
    void settle() { game.step(2.0); }
};

TEST_P(AdClearLayout, PanelsKeepClearOfTheTopBanner) {
    openMenu();
    settle();
    ASSERT_TRUE(hasBannerAtTop());
    const auto panel = [&](const char* path) {
        SCOPED_TRACE(path);
        checkClear(at(path));
    };
    panel("Canvas/StartPanel");
    panel("Canvas/BackButton");
    panel("Canvas/CoinCounter");
    tap("Canvas/StartPanel/PlayButton");
    settle();
    panel("Canvas/GaragePanel");
    tap("Canvas/GaragePanel/NextTrain");
    settle();
    panel("Canvas/GaragePanel");
    tap("Canvas/GaragePanel/PreviousTrain");
    settle();
    tap("Canvas/GaragePanel/NextButton");
    settle();
    panel("Canvas/ModePanel");
    tap("Canvas/ModePanel/CityButton");
    settle();
    panel("Canvas/CityLevelsPanel");
    panel("Canvas/BackButton");
}

TEST_P(AdClearLayout, TutorialKeepsClearOfTheTopBanner) {
    openMenu({.tutorialPassed = false});
    settle();
    ASSERT_TRUE(shown("TutorialCanvas/Tutorial"));
    ASSERT_TRUE(hasBannerAtTop());
    checkClear(at("TutorialCanvas/Tutorial"));
}

// Both cards come up with the medium rectangle at the bottom left and the banner at the top.
TEST_P(AdClearLayout, SettingsAndExitCardsKeepClearOfBothAds) {
    const struct {
        const char* opener;
        const char* panel;
        const char* closer;
    } cards[] = {{"Canvas/StartPanel/SettingsButton", "Canvas/SettingPanel",
                  "Canvas/SettingPanel/Card/CloseButton"},
                 {"Canvas/BackButton", "Canvas/ExitPanel", "Canvas/ExitPanel/Card/NoButton"}};
    openMenu();
    settle();
    for (const auto& card : cards) {
        SCOPED_TRACE(card.panel);
        tap(card.opener);
        settle();
        ASSERT_TRUE(shown(card.panel));
        std::vector<ads_sdk::ViewInfo> views;
        ads().views(views);
        const int height = game.rt().screen().height;
        ASSERT_TRUE(std::any_of(views.begin(), views.end(), [height](const ads_sdk::ViewInfo& v) {
            return v.rect.x == 0 && v.rect.y > 0 && v.rect.y + v.rect.height == height;
        })) << "no medium rectangle at the bottom left";
        checkClear(at(card.panel));
        tap(card.closer);
        if (ads().onScreen()) ads().closeEarly();  // leaving the settings may bring an interstitial
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AdClearLayout, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ':', 'x');
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

}  // namespace
}  // namespace menu_test
