// Which addresses the game may hand to the platform's opener (the desktop's opener program, a
// browser tab). The check is a short allow-list of schemes rather than a list of bad
// characters: what an opener does with an address depends on its scheme, so only schemes that
// mean "show a page" pass. Runtime::openAddress applies it to every caller.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Longer addresses are refused: no store or web page needs more, and an opener's command line
// or a log line should not carry megabytes.
inline constexpr std::size_t kLongestAddress = 2048;

// http, https or a store scheme, followed by a non-empty remainder of printable characters
// without spaces, kLongestAddress characters at most in all.
bool isOpenableAddress(std::string_view address);

}  // namespace engine
