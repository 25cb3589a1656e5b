// The four-camera cycle: the first camera shown on the first frame, then 1, 2, 3, 0, each
// alone; a shorter list wraps at its own end.
#include "level/CameraChangeScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime.h"

namespace {

struct Cycle {
    engine::Runtime rt;
    std::vector<engine::SceneObject*> cams;
    game::CameraChangeScript* script = nullptr;
    explicit Cycle(int count) {
        for (int i = 0; i < count; ++i) {
            auto& cam = rt.createObject("camera " + std::to_string(i));
            // All cameras start hidden, so one that is visible after the first frame was shown by
            // the script.
            cam.setActive(false);
            cams.push_back(&cam);
        }
        script = &rt.createObject("cycle").add<game::CameraChangeScript>();
        for (auto* cam : cams) script->cameras.push_back(cam);
        // The list has to be filled before this frame, because it is the one that shows the first
        // camera.
        rt.frame(1.0f / 60);
    }
    // Gives the index of the one active camera, -1 if there is none and -2 if there are several.
    // Comparing it with an index thus also proves that the other cameras are hidden.
    int shown() const {
        int index = -1;
        for (std::size_t i = 0; i < cams.size(); ++i) {
            if (!cams[i]->activeSelf()) continue;
            if (index != -1) return -2;  // more than one
            index = static_cast<int>(i);
        }
        return index;
    }
};

TEST(CameraChangeScript, FourChangesShowCamerasOneTwoThreeZeroEachAlone) {
    Cycle c(4);
    EXPECT_EQ(c.shown(), 0);
    for (int expected : {1, 2, 3, 0}) {
        c.script->ChangeCameraTrain();
        EXPECT_EQ(c.script->no, expected);
        EXPECT_EQ(c.shown(), expected);
    }
}

TEST(CameraChangeScript, LongerListStillWrapsAfterIndexThreeAndShorterAtItsEnd) {
    struct Case {
        int cameras;
        std::vector<int> shown;
    };
    // With six cameras the index still returns to 0 after 3, so the last two never come up. Three
    // wrap after 2, and a single camera follows itself.
    const Case cases[] = {{6, {1, 2, 3, 0, 1}}, {3, {1, 2, 0, 1}}, {1, {0, 0}}};
    for (const Case& k : cases) {
        Cycle c(k.cameras);
        for (int expected : k.shown) {
            c.script->ChangeCameraTrain();
            EXPECT_EQ(c.shown(), expected) << k.cameras << " cameras";
        }
    }
}

}  // namespace
