// The "Progress will not be kept" notice: hidden while the store saves, shown from the frame a
// write cannot be saved, in every scene after the start-up one, and gone once a write gets
// through again. Hidden too when the game keeps its progress in memory by choice (tests). One
// notice however often the start-up scene is loaded.
#include <gtest/gtest.h>

#include <memory>

#include "content/game.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "support/headless_game.h"

namespace {

// A backend that saves until told not to.
class SwitchableBackend : public engine::PrefsBackend {
  public:
    std::vector<std::pair<std::string, std::int32_t>> loadAll() override { return {}; }
    bool write(std::string_view, std::int32_t) override { return !*broken; }
    std::string lastError() const override { return "disk full"; }
    std::shared_ptr<bool> broken = std::make_shared<bool>(false);
};

class ProgressNoticeTest : public support::GameTest {
  protected:
    bool shown() {
        auto* notice = game.object("ProgressNotice");
        return notice && notice->activeInHierarchy();
    }
};

TEST_F(ProgressNoticeTest, ShowsWhileWritesCannotBeSavedInEveryScene) {
    game.store().values()["PrivacyPolicySet"] = 1;
    game.launch();
    auto backend = std::make_unique<SwitchableBackend>();
    auto broken = backend->broken;
    game.prefs().attach(std::move(backend));
    game.frames(2);
    EXPECT_FALSE(shown());

    *broken = true;
    game.prefs().setInt("CoinValue", 10);
    game.frames(1);
    EXPECT_TRUE(shown());
    game.step(1.0);
    game.finishLoading();
    EXPECT_EQ(game.scene(), "MainScean");
    EXPECT_TRUE(shown());

    *broken = false;
    game.prefs().setInt("CoinValue", 20);
    game.frames(1);
    EXPECT_FALSE(shown());
}

TEST(ProgressNotice, NoDataFolderForThePlayersGameIsShownAtOnce) {
    engine::Runtime rt;
    content::installServices(
        rt, content::Options{.qa = true, .dataFolder = std::nullopt, .keepProgress = true});
    content::addScenes(rt);
    rt.scenes().load(0);
    rt.frame(1.0f / 60.0f);
    rt.frame(1.0f / 60.0f);
    bool shown = false;
    rt.forEachObject([&](engine::SceneObject& o) {
        shown = shown || (o.name == "ProgressNotice" && o.activeInHierarchy());
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(rt.prefs().durable());
    EXPECT_TRUE(rt.log().mentions("no data folder"));
}

TEST(ProgressNotice, StaysOneHoweverOftenTheStartUpSceneLoads) {
    engine::Runtime rt;
    content::installServices(
        rt, content::Options{.qa = true, .dataFolder = std::nullopt, .keepProgress = true});
    content::addScenes(rt);
    for (int load = 0; load < 5; ++load) {
        rt.scenes().load(0);
        for (int frame = 0; frame < 3; ++frame) rt.frame(1.0f / 60.0f);
    }
    int canvases = 0, notices = 0;
    rt.forEachObject([&](engine::SceneObject& o) {
        canvases += o.name == "ProgressNoticeCanvas";
        notices += o.name == "ProgressNotice";
    });
    EXPECT_EQ(canvases, 1);
    EXPECT_EQ(notices, 1);
}

}  // namespace
