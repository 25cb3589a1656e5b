// Fuzz target: a level file that the parser accepts is built into a level scene, with the whole
// game around it, and played for a few frames with the throttle open. Whatever the file holds
// within the loader's limits (tracks that double back, platforms at a track's very end,
// signals on top of each other), building and running it must not crash or hit undefined
// behaviour. Inputs the parser rejects end at once.
#include "content/level_scene.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "content/game.h"
#include "content/level_data.h"
#include "engine/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::LevelResult result = content::parseLevel(text, "fuzz.json");
    const auto* level = std::get_if<content::LevelData>(&result);
    if (!level) return 0;

    engine::Runtime rt;
    content::installServices(rt, content::Options{.qa = true, .dataFolder = std::nullopt});
    content::addScenes(rt);
    rt.prefs().setInt("PrivacyPolicySet", 1);
    rt.prefs().setInt("MoodName", static_cast<int>(level->mode));
    rt.prefs().setInt("LevelNo", level->index);
    rt.scenes().add("Fuzzed",
                    [level](engine::Scene& scene) { content::buildLevelScene(scene, *level); });
    rt.scenes().load(0);  // the start-up scene brings the long-lived objects levels rely on
    rt.frame(1.0f / 60.0f);
    rt.frame(1.0f / 60.0f);
    rt.scenes().load("Fuzzed");
    rt.frame(1.0f / 60.0f);
    rt.input().setKey(engine::Key::W, true);
    for (int i = 0; i < 30; ++i) rt.frame(1.0f / 20.0f);
    return 0;
}
