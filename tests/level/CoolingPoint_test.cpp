// Cooling stations: the levels whose engine heats up fast (a raised "heatRate") have them along
// the line, the others none; driving through one brings a full heat gauge down through the HUD
// and puts its beacon out, and other objects entering it do nothing.
#include "engine/rigidbody.h"
#include "level/INGameUIManager.h"
#include "level_game.h"

namespace level_test {
namespace {

class Cooling : public LevelGame {
  protected:
    game::INGameUIManager& hud() { return *rt.findObjectOf<game::INGameUIManager>(); }
    int stations() {
        int n = 0;
        rt.forEachObject(
            [&](engine::SceneObject& o) { n += o.name.rfind("CoolingPoint", 0) == 0; });
        return n;
    }
};

TEST_F(Cooling, OnlyTheHotLevelsHaveStationsAlongTheLine) {
    struct Case {
        content::LevelMode mode;
        int level;
        bool stations;
    };
    for (const Case c :
         {Case{content::LevelMode::City, 1, true}, Case{content::LevelMode::Hill, 1, true},
          Case{content::LevelMode::City, 0, false}, Case{content::LevelMode::City, 6, false}}) {
        SCOPED_TRACE(content::levelSceneName(c.mode, c.level));
        openLevel(c.mode, c.level);
        frames(1);
        if (c.stations)
            EXPECT_GE(stations(), 4);
        else
            EXPECT_EQ(stations(), 0);
    }
}

TEST_F(Cooling, DrivingThroughAStationBringsTheHeatDown) {
    prefs().setInt("LevelNo", 1);
    openLevel(content::LevelMode::City, 1);
    frames(2);
    engine::SceneObject* station = object("CoolingPoint0");
    ASSERT_NE(station, nullptr);
    hud().HeatFLoat = 1.0f;
    step(1.0);
    EXPECT_GE(hud().HeatFLoat, 1.0f) << "a full gauge stays full by itself";

    // Something else in the station changes nothing.
    engine::SceneObject& other = rt.createObject("Car");
    other.tag = "MaxCar";
    other.add<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
    other.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 2, 2}});
    other.transform().setPosition(station->transform().position() + glm::vec3(0, 1, 0));
    frames(3);
    EXPECT_GE(hud().HeatFLoat, 1.0f);
    EXPECT_TRUE(station->child("Beacon")->activeSelf());

    auto& rails = *rt.findObjectOf<rail::TrackComponent>();
    loco().placeOn(rails, {*rails.network.find("main"), 150.0f - 20.0f});
    loco().setSpeed(10.0f);
    until([&] { return hud().HeatFLoat < 1.0f; }, 4.0);
    EXPECT_LT(hud().HeatFLoat, 0.3f);
    EXPECT_FALSE(station->child("Beacon")->activeSelf());
}

}  // namespace
}  // namespace level_test
