// Escape in the menu; see MenuKeys.h.
#include "menu/MenuKeys.h"

#include "menu/UIManager.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/daily_calendar/daily_calendar.h"
#include "services/rate_prompt/rate_prompt.h"

namespace game {

// Turns a press of Escape into exactly one action. Back() tries its candidates in a fixed order
// and returns after the first that applies, so one press never closes two things. Services are
// looked up with findService and tested before use, as the result may be null.
void MenuKeys::onFrame() {
    if (runtime().input().keyPressed(engine::Key::Escape)) Back();
}

void MenuKeys::Back() {
    engine::Runtime& rt = runtime();
    if (auto* ads = rt.findService<ads_sdk::AdsSdk>(); ads && ads->onScreen()) return;
    // Wheel rewards pay when they appear; their card only has to go.
    if (engine::SceneObject* reward = rt.findWithTag("WheelReward")) {
        rt.destroy(*reward);
        return;
    }
    if (auto* prompt = rt.findService<rate_prompt::RatePrompt>(); prompt && prompt->isShown()) {
        // The popup is closed by answering it with Later, not by hiding it.
        prompt->choose(rate_prompt::Choice::Later);
        return;
    }
    if (auto* calendar = rt.findService<daily_calendar::DailyCalendar>();
        calendar && calendar->isShown()) {
        calendar->hide();
        return;
    }
    for (const Popup& popup : Popups) {
        // An entry without a live panel or close button is passed over and the search goes on to
        // the next.
        if (popup.panel && popup.panel->activeInHierarchy() && popup.close) {
            popup.close->onClick.raise();
            return;
        }
    }
    if (UIManager::Instace) UIManager::Instace->Back_Button();
}

}  // namespace game
