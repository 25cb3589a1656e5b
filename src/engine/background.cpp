// The worker-thread runner; see background.h.
#include "engine/background.h"

namespace engine {

void WorkerThreads::run(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    std::erase_if(workers_, [](Worker& worker) {
        // The flag is set as the last act of the worker, so this join waits only for a thread that
        // is about to end.
        if (!worker.done->load()) return false;
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([task = std::move(task), done] {
                            task();
                            done->store(true);
                        }),
                        done});
}

void WorkerThreads::waitAll() {
    std::vector<Worker> workers;
    {
        // The list is taken under the lock but joined outside it, so a task still running can call
        // run() without a deadlock. Workers started after the swap are left for a later call.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.thread.join();
}

std::size_t WorkerThreads::unjoined() {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

}  // namespace engine
