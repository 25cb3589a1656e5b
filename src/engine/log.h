// The game's log. Every line is kept (tests read them) and, when echo is on (the desktop
// program), also written to stderr as it happens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

class Log {
public:
    void write(std::string_view text);
    template <class... Args>
    void writef(fmt::format_string<Args...> format, Args&&... args) {
        write(fmt::format(format, std::forward<Args>(args)...));
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // How many lines are exactly `text`.
    std::size_t count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    // Whether any line contains `part`.
    bool mentions(std::string_view part) const;
    void setEcho(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace engine
