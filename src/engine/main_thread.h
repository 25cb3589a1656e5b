// The main-thread executor: any thread may post a task; the runtime runs the tasks posted so
// far at the start of the next frame, in posting order. This is how background work of the
// services (ads initialisation, the analytics dependency check) hands its results to game code.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThread {
  public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Runs what was posted before the call; tasks posted meanwhile wait for the next one.
    void runPending() {
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return;
            running_.swap(tasks_);
        }
        for (auto& task : running_) task();
        running_.clear();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_, running_;
};

}  // namespace engine
