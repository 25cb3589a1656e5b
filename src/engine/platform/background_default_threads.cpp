// The default runner of builds with threads (the desktop and its tests): a worker per task.
#include "engine/background.h"

namespace engine {

std::unique_ptr<BackgroundTasks> makeDefaultBackground() {
    return std::make_unique<WorkerThreads>();
}

}  // namespace engine
