// The outcome as seen: at the win step the win camera shows the whole train clear of the driving
// HUD, and once the win panel is up, the train's place lies beside the panel and its medium
// rectangle; after a crash, once the loss panel is up, the engine lies beside them too. Each on a
// City and a Hill level, with a short and a long train, at 16:9, 4:3, 19.5:9 and on a phone by
// touch (844x390 CSS px at three device pixels each). And the coins of the win fly from the train
// to the counter from the very frame the win step credits them, for about a second, while the
// counter shows the stored balance throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_scene.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/ui.h"
#include "level/CollisionDetection.h"
#include "support/headless_game.h"
#include "train_on_screen.h"

namespace {

struct Case {
    const char* name;
    int width, height;
    bool touch;
    content::LevelMode mode;
    int train;
    bool win;  // else a crash
};

class OutcomeViews : public support::GameTest, public testing::WithParamInterface<Case> {
  protected:
    // Starts the case's level with its train and lets the banner come up.
    void startLevel(const Case& c) {
        game.rt().screen() = {c.width, c.height};
        if (c.touch) game.rt().input().setMode(engine::InputMode::Touch);
        auto& values = game.store().values();
        values["PrivacyPolicySet"] = 1;
        values["Player"] = c.train;
        game.launch();
        game.rt().scenes().load(content::levelSceneName(c.mode, 0));
        game.step(3.0);
        // The player reads the objective and the tutorial's pages, then drives.
        game.click("ObjectiveOkButton");
        for (int page = 0; page < 6 && game.shown("TutorialNextButton"); ++page) {
            game.click("TutorialNextButton");
            game.frames(2);
        }
        game.step(0.5);
        train = game.object("Train" + std::to_string(c.train));
        ASSERT_TRUE(train);
        for (engine::SceneObject* child : train->children())
            if (child->tag == "TrainEngine") engine = child;
        ASSERT_TRUE(engine && engine->get<game::CollisionDetection>());
    }
    game::CollisionDetection& handler() { return *engine->get<game::CollisionDetection>(); }

    std::string camera() {
        const engine::Camera* shown = engine::Camera::rendering(game.rt());
        return shown ? shown->object().name : "";
    }

    // `what` lies on screen and under none of `covers`.
    void expectClear(const engine::SceneObject& what,
                     const std::vector<std::pair<std::string, engine::Rect>>& covers) {
        const auto box = content_test::drawnBox(game.rt(), what);
        ASSERT_TRUE(box) << "the train is behind the camera";
        const glm::vec2 canvas = game.rt().ui().fit().size;
        EXPECT_TRUE(box->min.x >= 0 && box->min.y >= 0 && box->max.x <= canvas.x &&
                    box->max.y <= canvas.y)
            << "the train runs off screen";
        for (const auto& [label, cover] : covers) {
            const engine::Rect both = box->intersect(cover);
            EXPECT_FALSE(both.width() > 0 && both.height() > 0) << "the train lies under " << label;
        }
    }

    // The ad views and the outcome panel, with a medium rectangle among the views.
    std::vector<std::pair<std::string, engine::Rect>> outcomeCovers(const char* panel) {
        auto covers = game.adViews();
        bool mrec = false;
        for (const auto& [label, view] : covers) mrec = mrec || label == "Test ad 300x250";
        EXPECT_TRUE(mrec) << "no medium rectangle at the outcome";
        engine::SceneObject* p = game.object(panel);
        EXPECT_TRUE(p && p->activeInHierarchy()) << panel << " is not up";
        if (p) covers.emplace_back(panel, p->get<engine::UiRect>()->canvasRect());
        return covers;
    }

    // Every button and text the HUD shows now, with the banner.
    std::vector<std::pair<std::string, engine::Rect>> hudCovers() {
        auto covers = game.adViews();
        game.rt().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.get<engine::UiRect>()) return;
            const auto* text = o.get<engine::Text>();
            if (!o.get<engine::Button>() && !(text && !text->text.empty())) return;
            covers.emplace_back(o.name, o.get<engine::UiRect>()->canvasRect());
        });
        return covers;
    }

    engine::SceneObject* train = nullptr;
    engine::SceneObject* engine = nullptr;
};

TEST_P(OutcomeViews, TheTrainLiesInTheScreenTheOutcomeLeavesFree) {
    const Case& c = GetParam();
    startLevel(c);
    if (HasFatalFailure()) return;
    if (c.win) {
        game.rt().mainThread().post([&] { handler().WinFunction(); });
        game.frames(1);
        EXPECT_EQ(camera(), "WinCamera");
        {
            SCOPED_TRACE("at the win step");
            expectClear(*train, hudCovers());
        }
        game.step(3.5);
        EXPECT_EQ(camera(), "WinCamera");
        SCOPED_TRACE("with the win panel");
        expectClear(*train, outcomeCovers("WinPanel"));
    } else {
        engine::SceneObject* end = game.rt().findWithTag("EndMaxPoint");
        ASSERT_TRUE(end);
        handler().onTriggerEnter(*end->get<engine::BoxCollider>());
        game.frames(1);
        EXPECT_EQ(camera(), "ImpactCamera");
        game.step(2.5);
        EXPECT_EQ(camera(), "ImpactCamera");
        SCOPED_TRACE("with the loss panel");
        expectClear(*engine, outcomeCovers("WaterFall"));
    }
}

using content::LevelMode;
INSTANTIATE_TEST_SUITE_P(
    Screens, OutcomeViews,
    testing::Values(Case{"CityWin16x9", 1920, 1080, false, LevelMode::City, 0, true},
                    Case{"HillWin4x3", 1440, 1080, false, LevelMode::Hill, 5, true},
                    Case{"CityWin4x3", 1024, 768, false, LevelMode::City, 3, true},
                    Case{"HillWin19_5x9", 2340, 1080, false, LevelMode::Hill, 0, true},
                    Case{"CityWinPhone", 2532, 1170, true, LevelMode::City, 5, true},
                    Case{"HillCrash16x9", 1920, 1080, false, LevelMode::Hill, 3, false},
                    Case{"CityCrash4x3", 1440, 1080, false, LevelMode::City, 0, false},
                    Case{"HillCrashPhone", 2532, 1170, true, LevelMode::Hill, 5, false},
                    Case{"CityCrash19_5x9", 2340, 1080, false, LevelMode::City, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinFlight, CoinsFlyFromTheTrainToTheCounterFromTheCreditOn) {
    support::HeadlessGame game;
    auto& values = game.store().values();
    values["PrivacyPolicySet"] = 1;
    values["Player"] = 0;
    values["CoinValue"] = 1000;
    game.launch();
    game.rt().scenes().load(content::levelSceneName(content::LevelMode::City, 0));
    game.step(2.0);
    engine::SceneObject* engine = game.rt().findWithTag("TrainEngine");
    engine::SceneObject* icon = game.object("CoinIcon");
    engine::SceneObject* counter = game.object("CoinText");
    ASSERT_TRUE(engine && icon && counter);
    std::vector<engine::SceneObject*> coins;
    for (int i = 0;; ++i) {
        engine::SceneObject* coin = game.object("FlyingCoin" + std::to_string(i));
        if (!coin) break;
        coins.push_back(coin);
    }
    ASSERT_GE(coins.size(), 3u);
    const auto shownCoins = [&] {
        int n = 0;
        for (auto* coin : coins) n += coin->activeInHierarchy() ? 1 : 0;
        return n;
    };
    const auto centre = [](engine::SceneObject* o) {
        return o->get<engine::UiRect>()->canvasRect().center();
    };
    game.step(1.0);
    EXPECT_EQ(shownCoins(), 0) << "coins fly before the win";

    auto& handler = *engine->get<game::CollisionDetection>();
    game.rt().mainThread().post([&] { handler.WinFunction(); });
    game.frames(1);
    ASSERT_EQ(game.rt().prefs().getInt("CoinValue"), 1300);
    // The frame of the credit: every coin leaves from where the train is drawn.
    ASSERT_EQ(shownCoins(), static_cast<int>(coins.size()));
    const auto trainBox = content_test::drawnBox(game.rt(), *engine->parent());
    ASSERT_TRUE(trainBox);
    for (auto* coin : coins) {
        const glm::vec2 at = centre(coin);
        EXPECT_TRUE(at.x > trainBox->min.x - 100 && at.x < trainBox->max.x + 100 &&
                    at.y > trainBox->min.y - 100 && at.y < trainBox->max.y + 100)
            << coin->name << " leaves from " << at.x << "," << at.y << ", away from the train";
    }

    std::vector<glm::vec2> last(coins.size());
    double flown = 0.0;
    for (; shownCoins() > 0 && flown < 3.0; flown += 1.0 / 60.0) {
        for (std::size_t i = 0; i < coins.size(); ++i)
            if (coins[i]->activeInHierarchy()) last[i] = centre(coins[i]);
        EXPECT_EQ(counter->get<engine::Text>()->text,
                  std::to_string(game.rt().prefs().getInt("CoinValue")));
        game.frames(1);
    }
    EXPECT_GT(flown, 0.7) << "the coins land at once";
    EXPECT_LT(flown, 1.4) << "the coins are still flying";
    engine::Rect landing = icon->get<engine::UiRect>()->canvasRect();
    landing.min -= glm::vec2(10.0f);
    landing.max += glm::vec2(10.0f);
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_TRUE(landing.contains(last[i])) << coins[i]->name << " lands at " << last[i].x << ","
                                               << last[i].y << ", not on the counter";
    game.step(3.0);
    EXPECT_EQ(shownCoins(), 0) << "coins fly again";
}

}  // namespace
