// The pause panel's Next button beside Retry, with the PauseNext component that shows it only
// while the following level of the mode is open and takes the player there; Retry spans the
// row alone while Next is hidden.
#include "content/level_scene.h"
#include "engine/ui_kit.h"
#include "level/PauseNext.h"

namespace content {

void buildPauseNext(engine::SceneObject& frame, engine::SceneObject& retry,
                    game::INGameUIManager& hud) {
    namespace ui = engine::ui_kit;
    auto& next = ui::button(frame, "PauseNextButton", "Next", {240, 110}, {0.5f, 0.5f},
                            {130, retry.transform().localPosition().y}, {0.18f, 0.62f, 0.3f, 1});
    auto& pauseNext = frame.add<game::PauseNext>();
    pauseNext.Hud = &hud;
    pauseNext.NextButton = &next.object();
    pauseNext.RetryButton = retry.get<engine::UiRect>();
    pauseNext.retryBeside = {-130, 240};
    pauseNext.retryAlone = {0, 500};
    ui::bind(next, pauseNext, &game::PauseNext::NextLevel);
}

}  // namespace content
