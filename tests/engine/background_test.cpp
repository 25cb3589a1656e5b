// Background tasks: whichever runner carries a task, its result reaches the game only through
// the main-thread executor, at the start of the next frame.
#include "engine/background.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/runtime.h"

namespace {

// The browser's build and its suites under node have no threads.
constexpr bool buildHasThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

TEST(Background, ARuntimeStartsInlineUntilThePlatformGivesItsRunner) {
    engine::Runtime rt;
    EXPECT_NE(dynamic_cast<engine::InlineTasks*>(&rt.background()), nullptr);
}

TEST(Background, ResultsReachTheGameInTheNextFrameWithEitherRunner) {
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads ? "worker threads" : "inline");
        if (threads && !buildHasThreads()) continue;  // a build without threads has one runner
        engine::Runtime rt;
        if (threads)
            rt.setBackground(std::make_unique<engine::WorkerThreads>());
        else
            rt.setBackground(std::make_unique<engine::InlineTasks>());
        // Atomic because several workers may raise it together; delivered can be a plain int since
        // the posted handlers run inside the frame on this thread.
        std::atomic<int> worked{0};
        int delivered = 0;
        for (int i = 0; i < 3; ++i)
            rt.background().run([&] {
                ++worked;
                rt.mainThread().post([&] { ++delivered; });
            });
        // The tasks hold references to these locals, so they must finish before the locals are
        // read or go out of scope.
        rt.background().waitAll();
        EXPECT_EQ(worked, 3);
        EXPECT_EQ(delivered, 0) << "a result must not reach the game outside a frame";
        rt.frame(1.0f / 60.0f);
        EXPECT_EQ(delivered, 3);
    }
}

TEST(Background, WorkerThreadsRunOffTheCallersThread) {
    if (!buildHasThreads()) GTEST_SKIP() << "this build has no threads";
    engine::WorkerThreads workers;
    std::thread::id ranOn;
    workers.run([&] { ranOn = std::this_thread::get_id(); });
    workers.waitAll();
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(Background, FinishedWorkersAreJoinedAsNewTasksStart) {
    // Each start of the game's start-up scene runs a task; a long session must not keep a
    // finished thread (its stack) for each one.
    if (!buildHasThreads()) GTEST_SKIP() << "this build has no threads";
    engine::WorkerThreads workers;
    for (int i = 0; i < 50; ++i) {
        std::atomic<bool> ran{false};
        workers.run([&] { ran = true; });
        while (!ran) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_LE(workers.unjoined(), 10u);
    workers.waitAll();
    EXPECT_EQ(workers.unjoined(), 0u);
}

TEST(Background, ReplacingTheRunnerWaitsForTheTasksOfTheOldOne) {
    if (!buildHasThreads()) GTEST_SKIP() << "this build has no threads";
    engine::Runtime rt;
    rt.setBackground(std::make_unique<engine::WorkerThreads>());
    std::atomic<bool> finished{false};
    rt.background().run([&] {
        // The pause makes it likely that the task is still running when the runner is replaced, so
        // a replacement that did not wait would read false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    rt.setBackground(std::make_unique<engine::InlineTasks>());
    EXPECT_TRUE(finished);
}

}  // namespace
