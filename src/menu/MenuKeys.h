// MenuKeys: the menu's keyboard, Escape as the phone's back key. Each frame it reads whether
// Escape went down; if so it closes the top-most open popup, or, with none open, steps back
// through the panel chain with UIManager::Back_Button (which on the start panel asks whether to
// leave). Popups are looked at from the top down: a wheel reward card (root objects tagged
// "WheelReward"), the rate popup and the daily calendar (both drawn by their services above the
// menu), then the menu's own popups, the tutorial among them, in the order the builder lists
// them (top-most first). A popup of the menu is closed by clicking its close button through its own
// click event, so Escape does exactly what that button does, ad and sound included. Nothing happens
// while a full-screen ad is on screen: the ad has the screen, not the menu.
#pragma once

#include <vector>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class MenuKeys : public engine::Behaviour {
  public:
    // A popup of the menu and the button that closes it.
    struct Popup {
        engine::Ref<engine::SceneObject> panel;
        engine::Ref<engine::Button> close;
    };
    // The menu's popups, top-most first.
    std::vector<Popup> Popups;

    void onFrame() override;
    // What one press of Escape does.
    void Back();
};

}  // namespace game
