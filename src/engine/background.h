// Background tasks: the one way services run work off the frame (the ads SDK's initialisation,
// the analytics dependency check). A task never touches game state; it hands its result to the
// game through the main-thread executor (rt.mainThread().post), which runs it at the start of
// the next frame, so the game sees results the same way whichever runner carried the task.
//
// Two runners: WorkerThreads gives each task a thread of its own (the desktop); InlineTasks runs
// each task at once on the caller's thread (the browser, whose build has no threads). The
// engine does not choose between them: a runtime starts with InlineTasks, which every build can
// run, and the app (the platform layer) hands it the runner of its platform with
// Runtime::setBackground; a test that needs worker threads does the same.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundTasks {
  public:
    virtual ~BackgroundTasks() = default;
    // Starts `task`; it may run on another thread and may already have run when this returns.
    virtual void run(std::function<void()> task) = 0;
    // Blocks until every task started so far has finished.
    virtual void waitAll() = 0;
};

// A finished worker is joined when the next task starts, so a long session that starts a task
// now and then holds no more than the workers still running.
class WorkerThreads final : public BackgroundTasks {
  public:
    ~WorkerThreads() override { waitAll(); }
    void run(std::function<void()> task) override;
    void waitAll() override;
    // Workers started and not yet joined.
    std::size_t unjoined();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

class InlineTasks final : public BackgroundTasks {
  public:
    void run(std::function<void()> task) override { task(); }
    void waitAll() override {}
};

}  // namespace engine
