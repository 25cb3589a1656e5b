// The game's log. The latest lines are kept (tests and QA read them; at least kKeptLines, so a
// long session does not grow without end) and, when echo is on (the desktop program), every
// line is also written to stderr as it happens. A line is cut at kLongestLine bytes.
// printable() is how text from outside (files, addresses, keys) enters a log line or a
// tool's output: its control characters escaped, so it can neither end the line nor forge one.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/recent.h"

namespace engine {

// `text` with every control character written as an escape: \n, \r, \t, \0, and \xNN for
// the other bytes below 0x20 and 0x7f; the C1 controls (U+0080 to U+009F) as \u0080 to \u009f.
// Everything else, other UTF-8 included, is kept as it is.
std::string printable(std::string_view text);

class Log {
  public:
    static constexpr std::size_t kKeptLines = 2000;
    static constexpr std::size_t kLongestLine = 4096;

    void write(std::string_view text);
    template <class... Args>
    void writef(fmt::format_string<Args...> format, Args&&... args) {
        write(fmt::format(format, std::forward<Args>(args)...));
    }
    const std::vector<std::string>& lines() const { return lines_.items(); }
    // How many of the kept lines are exactly `text`.
    std::size_t count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    // Whether any line contains `part`.
    bool mentions(std::string_view part) const;
    void setEcho(bool echo) { echo_ = echo; }
    void clear() { lines_.clear(); }

  private:
    Recent<std::string> lines_{kKeptLines};
    bool echo_ = false;
};

}  // namespace engine
