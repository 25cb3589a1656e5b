// The HUD's words about the route and the stop: which line the platform lies on, where a level
// has a junction (the turn buttons themselves say which line each takes), and the win panel's
// line on how far from the stop board the train came to rest (StopMarkText). Called by the HUD
// builder once its canvas and win panel exist.
#include "content/level_scene.h"
#include "engine/ui_kit.h"
#include "level/StopMarkText.h"

namespace content {
namespace {

// The line the platform lies on, named as the turn buttons name it; empty where the platform
// is not beyond a junction.
std::string platformLine(const LevelData& level) {
    const std::string& track = level.platform.place.track;
    for (const JunctionData& junction : level.junctions) {
        if (junction.left == track) return "Left line";
        if (junction.right == track) return "Right line";
    }
    return {};
}

}  // namespace

void buildRouteAndStopReadouts(LevelBuild& build, const LevelWorld& world,
                               engine::SceneObject& canvas, engine::SceneObject& winPanel) {
    namespace ui = engine::ui_kit;
    if (const std::string line = platformLine(build.level); !line.empty())
        ui::label(canvas, "PlatformLineText", "Platform on the " + line, {520, 60}, {0, 0},
                  {310, 450}, 40.0f);

    auto& text = ui::label(winPanel, "StopMarkText", "", {740, 60}, {0.5f, 0.5f}, {0, -112}, 40.0f,
                           {0.25f, 0.25f, 0.3f, 1});
    auto& stop = text.object().add<game::StopMarkText>();
    stop.Label = &text;
    stop.Best = &ui::label(winPanel, "BestStopText", "", {740, 40}, {0.5f, 0.5f}, {0, -152}, 32.0f,
                           {0.6f, 0.45f, 0.05f, 1});
    stop.Mode = static_cast<int>(build.level.mode);
    stop.Index = build.level.index;
    stop.Zone = world.platformZone;
    for (const engine::Ref<engine::SceneObject>& train : world.trains)
        if (engine::SceneObject* deer = train ? train->find("Engine/Deer") : nullptr)
            stop.Deers.emplace_back(deer->get<engine::BoxCollider>());
}

}  // namespace content
