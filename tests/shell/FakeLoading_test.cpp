// The loading overlay counts frames, not seconds: TimeInSeconds / 200 per frame, the panel
// hidden on the frame after the bar reaches 1, whatever the frame rate and time scale; a second
// StartLoading runs a fill beside the first.
#include "shell/FakeLoading.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui.h"
#include "support/headless_game.h"

namespace {
using game::FakeLoading;

// The menu with its overlay, and every value the bar is set to.
class OverlayTest : public support::GameTest {
  protected:
    OverlayTest() {
        game.store().values()["PrivacyPolicySet"] = 1;
        game.launch();
        game.step(0.5);
        game.finishLoading();
        overlay = FakeLoading::Instance.get();
        overlay->LoadingSlider->onValueChanged.add([this](float v) { values.push_back(v); });
    }
    bool shown() { return overlay->Panel->activeSelf(); }
    // Frames run until the panel hides, counting the frame of the call as the first.
    int framesUntilHidden(int limit = 1000) {
        int n = 1;
        while (shown() && n < limit) {
            game.frames(1);
            ++n;
        }
        return n;
    }
    FakeLoading* overlay = nullptr;
    std::vector<float> values;
};

TEST_F(OverlayTest, DefaultFillsIn67FramesAndHidesOnThe68th) {
    ASSERT_EQ(game.scene(), "MainScean");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(shown());
    overlay->StartLoading();
    EXPECT_TRUE(shown());
    EXPECT_EQ(values.size(), 1u);  // the first step lands in the frame of the call
    game.frames(66);
    EXPECT_EQ(values.size(), 67u);
    EXPECT_TRUE(shown());
    game.frames(1);
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(values.front(), 0.015f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);  // 1.005 set, held at the bar's end
}

TEST_F(OverlayTest, FillLengthFollowsTheSettingNotTimeOrScale) {
    struct Case {
        float timeInSeconds;
        float timeScale;
        double frameSeconds;
        int expectedFrames;  // including the hiding frame
    };
    const Case cases[] = {
        {3, 1, 1.0 / 60, 68},  {3, 0, 1.0 / 60, 68},  {3, 1, 0.2, 68},
        {200, 1, 1.0 / 60, 2}, {400, 1, 1.0 / 60, 2}, {25, 1, 1.0 / 60, 9},
    };
    for (const auto& c : cases) {
        overlay->TimeInSeconds = c.timeInSeconds;
        game.rt().clock().setScale(c.timeScale);
        overlay->StartLoading();
        int n = 1;
        while (shown() && n < 1000) {
            game.rt().frame(static_cast<float>(c.frameSeconds));
            ++n;
        }
        EXPECT_EQ(n, c.expectedFrames) << c.timeInSeconds << " at scale " << c.timeScale;
    }
}

TEST_F(OverlayTest, SecondStartRunsBesideTheFirstAndTheFirstToEndHidesThePanel) {
    overlay->StartLoading();
    game.frames(10);
    overlay->StartLoading();
    game.frames(56);
    EXPECT_TRUE(shown());
    game.frames(1);  // 67 frames after the first call: the first fill ends
    EXPECT_FALSE(shown());
    const std::size_t setsWhenFirstEnded = values.size();
    game.frames(10);  // the second keeps setting the bar behind the hidden panel
    EXPECT_GT(values.size(), setsWhenFirstEnded);
    EXPECT_FALSE(shown());
    EXPECT_EQ(game.rt().routines().waiting(), 0u);  // and then it ended too
}

}  // namespace
