// The settings card's privacy switch: a button whose caption says the stored answer; the
// component that flips and reads it lives on the button.
#include "content/menu_consent.h"

#include "engine/ui_kit.h"
#include "menu/ConsentSetting.h"

namespace content {

void addConsentSetting(engine::SceneObject& card, glm::vec2 at, glm::vec2 size) {
    namespace ui = engine::ui_kit;
    constexpr glm::vec4 kTeal{0.1f, 0.55f, 0.6f, 1.0f};
    auto& consent = ui::button(card, "ConsentButton", "", size, {0.5f, 0.5f}, at, kTeal);
    auto& setting = consent.object().add<game::ConsentSetting>();
    setting.Caption = consent.object().child("Text")->get<engine::Text>();
    setting.Caption->fontSize = 24;
    ui::bind(consent, setting, &game::ConsentSetting::Toggle);
}

}  // namespace content
