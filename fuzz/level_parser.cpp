// Fuzz target: the level parser on arbitrary bytes. Any input must end in a level or in one
// error naming the file, never in an exception, a crash or undefined behaviour; an accepted
// level must hold what the loader promises its users (tracks of two points or more, a platform
// on a named track).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "content/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::LevelResult result = content::parseLevel(text, "fuzz.json");
    if (const auto* error = std::get_if<content::LevelError>(&result)) {
        if (!std::string_view(error->message).starts_with("fuzz.json: ")) std::abort();
        return 0;
    }
    const auto& level = std::get<content::LevelData>(result);
    for (const auto& track : level.tracks)
        if (track.points.size() < 2) std::abort();
    if (!level.track(level.platform.place.track)) std::abort();
    return 0;
}
