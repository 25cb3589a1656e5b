// The worker-thread runner; see background.h.
#include "engine/background.h"

namespace engine {

void WorkerThreads::run(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    workers_.emplace_back(std::move(task));
}

void WorkerThreads::waitAll() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets the joins run without the lock, so a task that calls run()
        // meanwhile is not blocked.
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
}

}  // namespace engine
