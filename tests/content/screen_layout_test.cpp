// Nothing a player can press lies under an ad view, in any scene, at any screen shape: the
// game is played through as a new player meets it (consent, the daily calendar, the tutorial,
// every menu panel and popup, the boarding scene, a level from its objective through driving,
// pause and the win panel, a junction level, a crash, the developer's ad panel) on phone screens of
// 16:9, 19.5:9 and 4:3 and a small squarer window, and at each step every shown button and slider
// is checked against the banners and medium rectangles the ads SDK lays out: on screen, and clear
// of each. Full-screen ads are closed as a player would; while one is up nothing else can be
// pressed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/autopilot.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "engine/ui_widgets.h"
#include "services/ads_sdk/ads_sdk.h"
#include "support/headless_game.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ScreenLayout : public support::GameTest, public testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override { game.rt().screen() = {GetParam().width, GetParam().height}; }

    ads_sdk::AdsSdk& ads() { return game.ads(); }

    // The active object at the end of `path` ("Card/CloseButton": a CloseButton whose parent is
    // named Card), or null.
    engine::SceneObject* active(std::string_view path) {
        std::vector<std::string_view> names;
        for (std::size_t from = 0;;) {
            const std::size_t slash = path.find('/', from);
            names.push_back(path.substr(from, slash - from));
            if (slash == std::string_view::npos) break;
            from = slash + 1;
        }
        engine::SceneObject* found = nullptr;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (found || !o.activeInHierarchy()) return;
            const engine::SceneObject* p = &o;
            for (auto name = names.rbegin(); name != names.rend(); ++name, p = p->parent())
                if (!p || p->name != *name) return;
            found = &o;
        });
        return found;
    }
    bool shown(std::string_view path) { return active(path) != nullptr; }

    // Runs frames, closing full-screen ads as a player does, until `done` holds; false after
    // `limit` seconds.
    bool until(const std::function<bool()>& done, double limit = 30.0) {
        for (double t = 0; t < limit; t += 0.1) {
            if (ads().onScreen()) ads().watchToEnd();
            if (done()) return true;
            game.step(0.1);
        }
        return done();
    }
    // Lets intros, scale-ins and ad loads finish.
    void settle(double seconds = 2.0) {
        until([] { return false; }, seconds);
    }
    void tap(std::string_view path) {
        ASSERT_TRUE(until([&] { return shown(path); }, 10.0)) << path << " is not shown";
        game.tap(*active(path));
        settle();
    }

    std::vector<std::pair<std::string, engine::Rect>> adViews() { return game.adViews(); }

    // Where a control can be pressed: its rectangle, cut to the view of the scroll list it
    // moves in.
    static engine::Rect pressable(const engine::SceneObject& o) {
        engine::Rect r = o.get<engine::UiRect>()->canvasRect();
        for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
            if (p->get<engine::ScrollView>())
                r = r.intersect(p->get<engine::UiRect>()->canvasRect());
        return r;
    }

    // Every control a player can reach (shown, interactable, and not under a popup's layer),
    // in every canvas, lies on screen and clear of every ad view on screen.
    void checkControls(const std::string& where, bool someShown = true) {
        SCOPED_TRACE(where);
        if (ads().onScreen()) ads().watchToEnd();
        const auto views = adViews();
        const glm::vec2 canvas = game.rt().ui().fit().size;
        std::size_t checked = 0;
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.get<engine::UiRect>()) return;
            const auto* button = o.get<engine::Button>();
            const auto* slider = o.get<engine::Slider>();
            if (!(button && button->interactable) && !slider) return;
            const engine::Rect r = pressable(o);
            if (r.width() <= 0 || r.height() <= 0) return;
            const engine::SceneObject* top =
                game.rt().ui().hitTest(game.rt().ui().screenCenterOf(*o.get<engine::UiRect>()));
            while (top && top != &o) top = top->parent();
            if (!top) return;
            ++checked;
            const std::string what =
                fmt::format("{}/{}", o.parent() ? o.parent()->name : "", o.name);
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= canvas.x + 0.5f &&
                        r.max.y <= canvas.y + 0.5f)
                << what << " is off screen";
            for (const auto& [label, view] : views) {
                const engine::Rect both = r.intersect(view);
                EXPECT_FALSE(both.width() > 0 && both.height() > 0)
                    << what << " is under " << label;
            }
        });
        if (someShown) {
            EXPECT_GT(checked, 0u) << "no control is shown";
        }
    }
};

TEST_P(ScreenLayout, NoControlOfAnySceneLiesUnderAnAd) {
    game.launch();
    ASSERT_TRUE(until([&] { return shown("AcceptButton"); }));
    checkControls("consent");
    tap("AcceptButton");
    ASSERT_TRUE(
        until([&] { return game.scene() == "MainScean" && !game.loading().screen().shown; }));
    settle();
    if (shown("DailyCalendar")) {
        ASSERT_TRUE(until([&] { return shown("DailyCalendar/Layer/Card/CloseButton"); }));
        checkControls("daily calendar");
        tap("DailyCalendar/Layer/Card/CloseButton");
    }
    ASSERT_TRUE(shown("TutorialCanvas/Tutorial"));
    checkControls("menu tutorial");
    tap("Tutorial/SkipButton");
    checkControls("start panel");

    const struct {
        const char* opener;
        const char* closer;
    } popups[] = {{"StartPanel/SpinButton", "WheelPanel/Card/CloseButton"},
                  {"StartPanel/BonusButton", "Card/CloseButton"},
                  {"StartPanel/SettingsButton", "SettingPanel/Card/CloseButton"},
                  {"Canvas/BackButton", "ExitPanel/Card/NoButton"}};
    for (const auto& popup : popups) {
        tap(popup.opener);
        checkControls(popup.opener);
        tap(popup.closer);
    }
    tap("StartPanel/PlayButton");
    checkControls("garage");
    tap("GaragePanel/NextTrain");
    checkControls("garage, a locked train");
    tap("GaragePanel/PreviousTrain");
    tap("GaragePanel/NextButton");
    checkControls("modes");
    tap("ModePanel/CityButton");
    checkControls("city levels");
    tap("Levels/Level0");

    ASSERT_TRUE(until([&] { return shown("BoardingCanvas"); }, 10.0));
    settle(1.0);
    checkControls("boarding", false);
    ASSERT_TRUE(until([&] { return shown("HUD") && !game.loading().screen().shown; }, 60.0));
    settle();
    checkControls("level start: objective and tutorial");
    tap("ObjectivePanel/ObjectiveOkButton");
    while (shown("TutorialPanel/TutorialNextButton")) tap("TutorialPanel/TutorialNextButton");
    checkControls("driving");
    tap("PauseButton");
    checkControls("pause");
    tap("ResumeButton");

    game.rt().scenes().load("AdsTest");  // the developer's ad panel, with each of its banners
    ASSERT_TRUE(until([&] { return shown("AdsTestPanel") && !game.loading().screen().shown; }));
    for (const char* banner :
         {"AdsTestPanel/showBannerTest", "AdsTestPanel/ShowAdaptiveBannerTest"}) {
        tap(banner);
        checkControls(banner);
    }

    game.rt().scenes().load("CityLevel4");  // a junction: the turn buttons show
    ASSERT_TRUE(until([&] { return shown("HUD") && !game.loading().screen().shown; }));
    settle();
    tap("ObjectivePanel/ObjectiveOkButton");
    ASSERT_TRUE(shown("LeftTurnButton"));
    checkControls("junction level");
    game.rt().input().setKey(engine::Key::W, true);
    ASSERT_TRUE(until([&] { return shown("WaterFall"); }, 300.0));
    game.rt().input().setKey(engine::Key::W, false);
    settle();
    checkControls("crash");

    game.rt().install<content::Autopilot>(game.rt());
    game.rt().scenes().load("CityLevel1");
    ASSERT_TRUE(until([&] { return shown("WinPanel"); }, 600.0));
    settle();
    checkControls("win");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         testing::Values(Shape{"16x9", 1920, 1080}, Shape{"19_5x9", 2340, 1080},
                                         Shape{"4x3", 1440, 1080}, Shape{"SmallWindow", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
