// The kept log and its echo.
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Escapes control characters for log lines, and stores, echoes and searches those lines. write()
// escapes nothing itself, so outside text has to pass through printable() first; count() and
// mentions() see only the kept lines, already cut to length.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::write(std::string_view text) {
    if (text.size() > kLongestLine) text = text.substr(0, kLongestLine);
    lines_.push_back(std::string(text));
    // The view need not end in a null, so the precision bounds the read; the cut above keeps it
    // within int.
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

std::size_t Log::count(std::string_view text) const {
    // Whole lines are compared, so text longer than kLongestLine counts 0.
    return static_cast<std::size_t>(std::count(lines().begin(), lines().end(), text));
}

bool Log::mentions(std::string_view part) const {
    return std::any_of(lines().begin(), lines().end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace engine
