// The time scale's owner: the scale is 0 while any request that counts is held, whatever the
// order of holds and releases, and a full-screen ad counts only outside a running level.
#include "shell/Pauses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using game::PauseReason;

// One action and the clock scale expected straight after it. Only Hold and Release use the reason,
// so the level steps pass an empty one.
struct Step {
    enum Kind { Hold, Release, EnterLevel, LeaveLevel } kind;
    PauseReason reason = PauseReason::PausePanel;
    float scaleAfter;
};

TEST(Pauses, TheScaleIsZeroUntilTheLastRequestThatCountsIsReleased) {
    // The ad alone in a level shows that a request is remembered even while it does not count:
    // held in the level it leaves the scale at 1, leaving the level drops it to 0 with no new
    // hold, and its release restores 1. The last case shows that holds are not counted up, and
    // that releasing a reason nobody holds changes nothing.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"an ad in the menu",
         {{Step::Hold, PauseReason::FullScreenAd, 0},
          {Step::Release, PauseReason::FullScreenAd, 1}}},
        {"panel, then an ad that closes first",
         {{Step::EnterLevel, {}, 1},
          {Step::Hold, PauseReason::PausePanel, 0},
          {Step::Hold, PauseReason::FullScreenAd, 0},
          {Step::Release, PauseReason::FullScreenAd, 0},
          {Step::Release, PauseReason::PausePanel, 1}}},
        {"a lost focus outlasting the panel",
         {{Step::EnterLevel, {}, 1},
          {Step::Hold, PauseReason::PausePanel, 0},
          {Step::Hold, PauseReason::FocusLost, 0},
          {Step::Release, PauseReason::PausePanel, 0},
          {Step::Release, PauseReason::FocusLost, 1}}},
        {"an ad alone in a level",
         {{Step::EnterLevel, {}, 1},
          {Step::Hold, PauseReason::FullScreenAd, 1},
          {Step::LeaveLevel, {}, 0},
          {Step::Release, PauseReason::FullScreenAd, 1}}},
        {"a request held twice is released once",
         {{Step::Hold, PauseReason::FullScreenAd, 0},
          {Step::Hold, PauseReason::FullScreenAd, 0},
          {Step::Release, PauseReason::FullScreenAd, 1},
          {Step::Release, PauseReason::PausePanel, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh runtime and owner per case, so no request or level state carries over.
        engine::Runtime rt;
        game::Pauses pauses(rt);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.kind) {
                case Step::Hold:
                    pauses.hold(s.reason);
                    break;
                case Step::Release:
                    pauses.release(s.reason);
                    break;
                case Step::EnterLevel:
                    pauses.setLevelRunning(true);
                    break;
                case Step::LeaveLevel:
                    pauses.setLevelRunning(false);
                    break;
            }
            // Checked after every step, since a wrong scale in the middle could be hidden by a
            // later release.
            EXPECT_EQ(rt.clock().scale(), s.scaleAfter) << "step " << i;
            // The comparison with 0.0f is exact because the table holds only the literals 0 and 1.
            EXPECT_EQ(pauses.paused(), s.scaleAfter == 0.0f) << "step " << i;
        }
    }
}

}  // namespace
