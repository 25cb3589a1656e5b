// Scenes: a load takes effect at the start of the next frame, replaces the scene's objects but
// keeps the kept ones, and an unknown name or build position is logged and loads nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

class Tracked : public engine::Behaviour {
  public:
    // Keeps a reference, so the vector must outlive every Tracked, including those destroyed with
    // the runtime.
    explicit Tracked(std::vector<std::string>& calls) : calls_(calls) {}
    void onCreate() override { calls_.push_back(object().name + ".create"); }
    void onDestroy() override { calls_.push_back(object().name + ".destroy"); }

  private:
    std::vector<std::string>& calls_;
};

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        // The order here fixes the build positions the tests load by: StartUp is 0 and MainScean
        // is 1. The lambda copies name, a pointer to a string literal, so it stays valid when the
        // builder runs after this loop has ended.
        for (const char* name : {"StartUp", "MainScean"}) {
            rt.scenes().add(name, [this, name](engine::Scene& scene) {
                scene.create(std::string(name) + "Object").add<Tracked>(calls);
            });
        }
    }
    std::vector<std::string> calls;  // before the runtime: its teardown still records
    engine::Runtime rt;
};

TEST_F(SceneTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
    rt.scenes().load("StartUp");
    EXPECT_TRUE(rt.scenes().loadPending());
    // The builder has not run yet: load() only leaves a request, which the next frame carries out.
    EXPECT_TRUE(calls.empty());
    rt.frame(0.01f);
    EXPECT_EQ(rt.scenes().currentName(), "StartUp");
    EXPECT_EQ(rt.scenes().currentIndex(), 0);
    rt.scenes().load(1);
    rt.frame(0.01f);
    // The old scene's object is destroyed before the new scene's is created.
    EXPECT_EQ(calls, (std::vector<std::string>{"StartUpObject.create", "StartUpObject.destroy",
                                               "MainSceanObject.create"}));
    EXPECT_EQ(rt.scenes().loadCount(), 2u);
}

TEST_F(SceneTest, KeptObjectSurvivesLoadsWithItsChildren) {
    rt.scenes().load(0);
    rt.frame(0.01f);
    engine::SceneObject& keeper = rt.createObject("Keeper");
    engine::SceneObject& child = keeper.createChild("Child");
    engine::SceneObject& stray = rt.createObject("Stray");
    rt.keepAcrossLoads(keeper);
    rt.keepAcrossLoads(child);  // not a root: logged, and it goes with its parent anyway
    // Refs are used because the plain references may dangle after a load; a Ref can still be
    // tested once its object is gone.
    const engine::Ref<engine::SceneObject> keeperRef(keeper), childRef(child), strayRef(stray);
    rt.scenes().load(1);
    rt.frame(0.01f);
    // A second load shows that keeping an object lasts beyond the first one.
    rt.scenes().load(0);
    rt.frame(0.01f);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(strayRef);
    EXPECT_TRUE(rt.log().mentions("is not a root object"));
}

TEST_F(SceneTest, UnknownNameOrPositionIsLoggedAndLoadsNothing) {
    rt.scenes().load(0);
    rt.frame(0.01f);
    // The registered name is spelled MainScean, so this one matches nothing. Positions 2 and -1
    // lie just outside the valid 0 and 1. With no request left pending, the next frame keeps
    // StartUp.
    rt.scenes().load("MainScene");
    rt.scenes().load(2);
    rt.scenes().load(-1);
    EXPECT_FALSE(rt.scenes().loadPending());
    rt.frame(0.01f);
    EXPECT_EQ(rt.scenes().currentName(), "StartUp");
    EXPECT_TRUE(rt.log().contains("Scene \"MainScene\" is not in the build list; nothing loaded"));
    EXPECT_TRUE(rt.log().contains("No scene at build position 2; nothing loaded"));
    EXPECT_TRUE(rt.log().contains("No scene at build position -1; nothing loaded"));
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
    rt.scenes().load(0);
    rt.frame(0.01f);
    rt.scenes().load(0);
    rt.frame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"StartUpObject.create", "StartUpObject.destroy",
                                               "StartUpObject.create"}));
    // Exactly one Tracked remains, so the reload neither reused the old object nor left it beside
    // the new one.
    EXPECT_EQ(rt.findAllObjectsOf<Tracked>().size(), 1u);
}

// A builder may set its scene's light; the next load, of any scene, starts from the defaults.
TEST_F(SceneTest, EachLoadStartsFromTheDefaultLightAndKeepsWhatItsBuilderSet) {
    const glm::vec3 dusk(1.0f, 0.5f, 0.2f);
    // Captures the local dusk by reference, so this builder may run only while the test body does;
    // the runtime, a fixture member, lives longer.
    rt.scenes().add("Dusk", [&](engine::Scene& scene) {
        scene.runtime().scenes().environment().sunColor = dusk;
        scene.runtime().scenes().environment().fogDensity = 0.01f;
    });
    rt.scenes().load("Dusk");
    rt.frame(0.01f);
    EXPECT_EQ(rt.scenes().environment().sunColor, dusk);
    EXPECT_FLOAT_EQ(rt.scenes().environment().fogDensity, 0.01f);
    // StartUp's builder does not touch the environment, so the default values checked below must
    // come from the load itself.
    rt.scenes().load("StartUp");
    rt.frame(0.01f);
    const engine::Environment daylight;
    EXPECT_EQ(rt.scenes().environment().sunColor, daylight.sunColor);
    EXPECT_FLOAT_EQ(rt.scenes().environment().fogDensity, daylight.fogDensity);
}

}  // namespace
