// Audio module (placeholder until the module lands).
#pragma once

namespace engine {

class Runtime;

class Audio {
public:
    explicit Audio(Runtime& runtime) : runtime_(runtime) {}


private:
    [[maybe_unused]] Runtime& runtime_;
};

}  // namespace engine
