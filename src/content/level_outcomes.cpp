// The outcome's explanations: a "CrashReasonText" line under "Crashed!" that every train's
// handler fills when it crashes, and the "OvershotPrompt" button in the upper middle of the
// HUD, whose OvershotPrompt component shows it for a train standing past its platform.
#include "content/level_aids.h"
#include "engine/ui_kit.h"
#include "level/CollisionDetection.h"
#include "level/INGameUIManager.h"
#include "level/OvershotPrompt.h"
#include "level/TrainDriver.h"

namespace content {

void buildOutcomeNotes(LevelBuild& build, LevelWorld& world, game::TrainDriver& driver,
                       engine::SceneObject& canvas, engine::SceneObject& lossPanel) {
    namespace ui = engine::ui_kit;
    auto& reason = ui::label(lossPanel, "CrashReasonText", "", {700, 60}, {0.5f, 0.5f}, {0, 50},
                             44.0f, {1.0f, 0.85f, 0.6f, 1});
    for (auto& handler : world.handlers)
        if (handler) handler->CrashReason = &reason;

    auto& retry = ui::button(canvas, "OvershotPrompt", "Overshot: Retry", {560, 120}, {0.5f, 0.5f},
                             {0, 160}, {0.9f, 0.45f, 0.1f, 1});
    auto& prompt = build.scene.create("Overshot").add<game::OvershotPrompt>();
    prompt.Driver = &driver;
    prompt.Prompt = &retry.object();
    retry.object().setActive(false);
    if (game::INGameUIManager* hud = driver.Hud.get())
        ui::bind(retry, *hud, &game::INGameUIManager::AgainTry);
}

}  // namespace content
