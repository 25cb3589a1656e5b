// The start-up scene, build position 0, opened once per launch: the consent gate and the
// analytics start-up objects (the long-lived objects are installed with the services). The
// consent panel starts hidden; GameInitializer shows it on its first frame when the player has
// not answered yet. Its two buttons are bound to Accept and Decline.
#include "content/finger_layout.h"
#include "content/game.h"
#include "content/long_lived.h"
#include "content/progress_notice.h"
#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "shell/GameInitializer.h"

namespace content {

namespace ui = engine::ui_kit;

void buildStartUpScene(engine::Scene& scene) {
    addSceneLoader(scene);
    placeAnalyticsStartUp(scene);
    addProgressNotice(scene);

    engine::SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    engine::SceneObject& panel = canvas.createChild("PrivacyPanel");
    panel.add<engine::UiRect>(engine::UiRectDef{.size = {1200, 700}});
    panel.add<engine::Image>(engine::ImageDef{
        .colour = {0.96f, 0.96f, 0.98f, 1}, .sprite = "panel", .cornerRadius = 40});
    engine::SceneObject& message = panel.createChild("Message");
    message.add<engine::UiRect>(engine::UiRectDef{.size = {1080, 380}});
    message.transform().setLocalPosition({0, 100, 0});
    message.add<engine::Text>(
        engine::TextDef{.text = "We use your data to show ads and to learn how the game is played. "
                                "You can accept or decline; the game plays the same either way.",
                        .fontSize = 44});
    auto& accept = ui::button(panel, "AcceptButton", "Accept", {420, 120}, {0.5f, 0.5f},
                              {230, -220}, ui::kGreen);
    auto& decline = ui::button(panel, "DeclineButton", "Decline", {420, 120}, {0.5f, 0.5f},
                               {-230, -220}, ui::kGrey);
    growForFingers(canvas, layoutMetrics(canvas).text);
    panel.setActive(false);

    auto& gate = scene.create("GameInitializer").add<game::GameInitializer>();
    gate.PrivacyPanel = &panel;
    gate.subscribe(accept.onClick, [&gate] { gate.Accept(); });
    gate.subscribe(decline.onClick, [&gate] { gate.Decline(); });
}

}  // namespace content
