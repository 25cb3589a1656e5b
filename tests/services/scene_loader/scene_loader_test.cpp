// The scene loader: a load by name replaces the scene after the loading screen's minimum time
// (unscaled, so a paused game still loads), the screen's progress rises to 1 and hides after
// the new scene is built, and unknown names and overlapping loads are logged and load nothing.
#include "services/scene_loader/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {
using scene_loader::SceneLoader;
using scene_loader::SceneLoading;

// Two scenes, each holding a loader, the first one loaded.
class SceneLoaderTest : public ::testing::Test {
  protected:
    SceneLoaderTest() : loading(rt.install<SceneLoading>(rt)) {
        for (const char* name : {"Start", "MainScean"})
            rt.scenes().add(name, [](engine::Scene& s) { s.create("Loader").add<SceneLoader>(); });
        rt.scenes().add("Bare", [](engine::Scene& s) { s.create("Nothing"); });
        rt.scenes().load(0);
        rt.frame(1.0f / 60);
    }
    engine::Runtime rt;
    SceneLoading& loading;
};

TEST_F(SceneLoaderTest, LoadsTheNamedSceneAfterTheMinimumTime) {
    SceneLoader::current()->load("MainScean");
    EXPECT_TRUE(loading.screen().shown);
    EXPECT_FALSE(loading.screen().tip.empty());
    const double minimum = scene_loader::Options{}.minimumSeconds;
    rt.advance(minimum - 0.1);
    EXPECT_EQ(rt.scenes().currentName(), "Start");
    rt.advance(0.1);
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
    EXPECT_FLOAT_EQ(loading.screen().progress, 1.0f);
    EXPECT_TRUE(loading.screen().shown);  // covers the new scene's first frame
    rt.frame(1.0f / 60);
    EXPECT_FALSE(loading.screen().shown);
    EXPECT_FALSE(loading.busy());
}

TEST_F(SceneLoaderTest, ProgressRisesSteadilyToOne) {
    SceneLoader::current()->load("MainScean");
    float last = loading.screen().progress;
    EXPECT_EQ(last, 0.0f);
    while (loading.screen().shown) {
        rt.frame(1.0f / 60);
        EXPECT_GE(loading.screen().progress, last);
        EXPECT_LE(loading.screen().progress, 1.0f);
        last = loading.screen().progress;
    }
    EXPECT_EQ(last, 1.0f);
}

TEST_F(SceneLoaderTest, PausedGameStillLoads) {
    rt.clock().setScale(0.0f);
    SceneLoader::current()->load("MainScean");
    rt.advance(0.7);
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
}

TEST_F(SceneLoaderTest, UnknownNameIsLoggedAndLoadsNothing) {
    EXPECT_FALSE(loading.load("MainScene"));
    EXPECT_TRUE(rt.log().contains(
        "SceneLoader: no scene named \"MainScene\" in the build; nothing loaded"));
    EXPECT_FALSE(loading.screen().shown);
    rt.advance(1.0);
    EXPECT_EQ(rt.scenes().currentName(), "Start");
    EXPECT_EQ(rt.scenes().loadCount(), 1u);
}

TEST_F(SceneLoaderTest, RequestDuringALoadIsLoggedAndDropped) {
    ASSERT_TRUE(loading.load("MainScean"));
    rt.advance(0.3);
    EXPECT_FALSE(loading.load("Bare"));
    EXPECT_TRUE(rt.log().mentions("already loading \"MainScean\""));
    rt.advance(1.0);
    EXPECT_EQ(rt.scenes().currentName(), "MainScean");
    EXPECT_EQ(rt.scenes().loadCount(), 2u);
    EXPECT_EQ(loading.requests(), (std::vector<std::string>{"MainScean", "Bare"}));
}

TEST_F(SceneLoaderTest, CurrentIsTheLoaderOfTheLoadedScene) {
    SceneLoader* first = SceneLoader::current().get();
    ASSERT_NE(first, nullptr);
    first->load("MainScean");
    rt.advance(0.7);
    EXPECT_NE(SceneLoader::current().get(), first);
    EXPECT_EQ(SceneLoader::current().get(), rt.findObjectOf<SceneLoader>());
    SceneLoader::current()->load("Bare");
    rt.advance(0.7);
    EXPECT_FALSE(SceneLoader::current());  // a scene without a loader has none
}

}  // namespace
