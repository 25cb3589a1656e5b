// The progress keeper: the per-level keys it builds, the level scroll scan, and the one keeper
// that lives from the start-up scene on while any later keeper removes itself.
#include "shell/gamemanager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/headless_game.h"

namespace {
using game::gamemanager;

// The constructor launches the game before each test body, so keeper points at the instance that
// launch made. It is a plain pointer into the runtime and dangles after game.relaunch(); tests
// that relaunch go back through gamemanager::instance.
class KeeperTest : public support::GameTest {
  protected:
    KeeperTest() {
        game.launch();
        keeper = gamemanager::instance.get();
    }
    // INT_MIN as the fallback tells a key that was never written apart from a stored 0, which the
    // keeper's own getters cannot do.
    int stored(const char* key) { return game.prefs().getInt(key, INT_MIN); }
    gamemanager* keeper = nullptr;
};

TEST_F(KeeperTest, CityUnlockWritesOwnLevelKeyThatHillSharesByDefault) {
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->getCityLevel(3), 0);
    keeper->setCityLevel(3, 1);
    EXPECT_EQ(stored("OwnLevel3"), 1);
    EXPECT_EQ(keeper->getHillLevel(3), 1);
}

TEST_F(KeeperTest, KeysArePrefixAndDecimalLevelNumber) {
    const std::size_t before = game.prefs().size();
    // From here Hill has a prefix of its own. Without this line getHillLevel(12) further down
    // would read "OwnLevel12" and give 1.
    keeper->HillLevel = "HillLevel";
    keeper->setCityLevel(12, 1);
    keeper->setHillLevel(0, 1);
    keeper->setStars(2, 3);
    keeper->setCityLevel(-4, 7);
    keeper->setStars(INT_MAX, 2);
    EXPECT_EQ(stored("OwnLevel12"), 1);
    EXPECT_EQ(stored("HillLevel0"), 1);
    EXPECT_EQ(stored("star2"), 3);
    EXPECT_EQ(stored("OwnLevel-4"), 7);
    EXPECT_EQ(stored("star2147483647"), 2);
    EXPECT_EQ(keeper->getLevelStar(2), 3);
    EXPECT_EQ(keeper->getHillLevel(12), 0);  // its own prefix now
    // Five setter calls on five different keys: a shared or extra key would change the growth.
    EXPECT_EQ(game.prefs().size(), before + 5);
}

TEST_F(KeeperTest, LevelScrollIsTheFirstLockedCityLevel) {
    struct Case {
        const char* what;
        std::vector<int> values;  // OwnLevel0, OwnLevel1, ...
        int expected;
    };
    std::vector<int> all(100, 1);
    std::vector<int> lastTwo(100, 1);
    // Differs from the all-ones list at level 99 alone, yet the expected scroll is 1 and not 100.
    lastTwo[99] = 2;
    const Case cases[] = {
        {"nothing stored", {}, 0},
        {"levels 0 to 4 open", {1, 1, 1, 1, 1}, 5},
        {"a 2 is passed over", {1, 2, 1, 0, 1}, 3},
        {"negative counts as set", {-1}, 1},
        {"all hundred open", all, 100},
        {"all set, the last to 2", lastTwo, 1},
    };
    for (const auto& c : cases) {
        // Each case gets its own launch. The store is emptied between relaunch() and launch()
        // because launch() is what reads it; cleared later, the last case's levels would already
        // be loaded.
        game.relaunch();
        game.store().values().clear();
        game.launch();
        for (int k = 0; k < static_cast<int>(c.values.size()); ++k)
            gamemanager::instance->setCityLevel(k, c.values[k]);
        EXPECT_EQ(gamemanager::instance->getOwnLevelScroll(), c.expected) << c.what;
    }
}

TEST_F(KeeperTest, KeeperSurvivesSceneLoadsAndALaterKeeperRemovesItself) {
    keeper->setCityLevel(1, 1);
    game.rt().scenes().add("WithKeeper", [](engine::Scene& scene) {
        auto& second = scene.create("SecondKeeper").add<gamemanager>();
        // A different prefix makes a takeover visible: level 1 was stored under "OwnLevel1", so a
        // keeper reading under "Other" would not find it.
        second.ownLevel = "Other";
    });
    game.step(0.1);  // the keeper's first frame marks it kept
    const std::size_t before = game.prefs().size();
    game.rt().scenes().load("WithKeeper");
    game.frames(1);

    EXPECT_EQ(game.scene(), "WithKeeper");
    EXPECT_EQ(gamemanager::instance.get(), keeper);
    EXPECT_EQ(game.object("SecondKeeper"), nullptr);
    EXPECT_EQ(game.rt().findAllObjectsOf<gamemanager>().size(), 1u);
    EXPECT_EQ(gamemanager::instance->getCityLevel(1), 1);
    EXPECT_EQ(game.prefs().size(), before);  // the second keeper wrote nothing
}

TEST_F(KeeperTest, ProgressWrittenInOneLaunchReadsBackInTheNext) {
    keeper->setCityLevel(5, 1);
    keeper->setStars(5, 3);
    // A Ref can be tested after its object is destroyed, which the plain keeper pointer cannot.
    const engine::Ref<gamemanager> old(keeper);
    game.relaunch();
    EXPECT_FALSE(old);  // the old launch's keeper is gone with it
    // relaunch() already brings a new keeper, but the stored progress is read only by launch(), so
    // the level checks wait for it.
    EXPECT_NE(gamemanager::instance.get(), nullptr);
    game.launch();
    EXPECT_EQ(gamemanager::instance->getCityLevel(5), 1);
    EXPECT_EQ(gamemanager::instance->getLevelStar(5), 3);
}

}  // namespace
