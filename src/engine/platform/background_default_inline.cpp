// The default runner of builds without threads (the browser and its suites under node): each
// task runs at once; its result still reaches the game through the main-thread executor.
#include "engine/background.h"

namespace engine {

std::unique_ptr<BackgroundTasks> makeDefaultBackground() {
    return std::make_unique<InlineTasks>();
}

}  // namespace engine
