// The start-up scene, build position 0, opened once per launch: the consent gate and the
// long-lived objects (the ad controller, the analytics objects and the progress keeper). The consent panel starts hidden; GameInitializer shows it on its first frame when the
// player has not answered yet. Its two buttons are bound to Accept and Decline.
#include "content/game.h"
#include "content/long_lived.h"
#include "engine/ui.h"
#include "shell/GameInitializer.h"
#include "shell/gamemanager.h"

namespace content {
namespace {
engine::Button& addButton(engine::SceneObject& parent, std::string name, std::string label,
                          glm::vec2 position, glm::vec4 colour) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    o.add<engine::UiRect>(engine::UiRectDef{.size = {420, 120}});
    o.transform().localPosition = {position, 0.0f};
    o.add<engine::Image>(engine::ImageDef{.colour = colour, .sprite = "button", .cornerRadius = 28});
    auto& button = o.add<engine::Button>();
    engine::SceneObject& text = o.createChild("Text");
    text.add<engine::UiRect>(engine::UiRectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    text.add<engine::Text>(engine::TextDef{.text = std::move(label), .fontSize = 48,
                                           .colour = {1, 1, 1, 1}, .bold = true});
    return button;
}
}  // namespace

void buildStartUpScene(engine::Scene& scene) {
    addSceneLoader(scene);
    placeAdsAndAnalytics(scene);
    scene.create("GameManager").add<game::gamemanager>();

    engine::SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    engine::SceneObject& panel = canvas.createChild("PrivacyPanel");
    panel.add<engine::UiRect>(engine::UiRectDef{.size = {1200, 700}});
    panel.add<engine::Image>(engine::ImageDef{.colour = {0.96f, 0.96f, 0.98f, 1}, .sprite = "panel",
                                              .cornerRadius = 40});
    engine::SceneObject& message = panel.createChild("Message");
    message.add<engine::UiRect>(engine::UiRectDef{.size = {1080, 380}});
    message.transform().localPosition = {0, 100, 0};
    message.add<engine::Text>(engine::TextDef{
        .text = "We use your data to show ads and to learn how the game is played. "
                "You can accept or decline; the game plays the same either way.",
        .fontSize = 44});
    auto& accept = addButton(panel, "AcceptButton", "Accept", {230, -220}, {0.18f, 0.62f, 0.3f, 1});
    auto& decline = addButton(panel, "DeclineButton", "Decline", {-230, -220}, {0.55f, 0.55f, 0.6f, 1});
    panel.setActive(false);

    auto& gate = scene.create("GameInitializer").add<game::GameInitializer>();
    gate.PrivacyPanel = &panel;
    gate.subscribe(accept.onClick, [&gate] { gate.Accept(); });
    gate.subscribe(decline.onClick, [&gate] { gate.Decline(); });
}

}  // namespace content
