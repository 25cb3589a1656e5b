// The kept log and its echo.
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(std::string_view text) {
    if (text.size() > kLongestLine) text = text.substr(0, kLongestLine);
    lines_.push_back(std::string(text));
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

std::size_t Log::count(std::string_view text) const {
    return static_cast<std::size_t>(std::count(lines().begin(), lines().end(), text));
}

bool Log::mentions(std::string_view part) const {
    return std::any_of(lines().begin(), lines().end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace engine
