// The Hill mode purchase: first-frame read, per-frame buttons, the purchase itself.
#include "menu/ModeBuyScript.h"

#include <fmt/format.h>

#include "engine/wiring.h"
#include "shell/keys.h"

namespace game {

// The Hill mode is opened and its buttons follow in two stages. BuyModeButton stores the unlock
// and raises Rewarding; the next onFrame sees both flags, swaps the buttons and lowers Rewarding,
// so the swap runs once per purchase. On other frames the buy button is only enabled or disabled
// by price.
void ModeBuyScript::onCreate() {
    engine::Wiring(*this, "ModeBuyScript")
        .need("CoinText", CoinText)
        .need("BuyButton", BuyButton)
        .need("AdButton", AdButton)
        .need("ModeButon", ModeButon);
}

void ModeBuyScript::onFirstFrame() {
    CoinValue = static_cast<float>(runtime().prefs().getInt(key::CoinValue));
    Value = runtime().prefs().getInt(key::UnlockHillMode);
    if (CoinText) CoinText->text = fmt::format("{}", ModePrice);
    if (Value == 1 && BuyButton) BuyButton->object().setActive(false);
}

void ModeBuyScript::onFrame() {
    if (Value == 1 && Rewarding) {
        if (BuyButton) BuyButton->object().setActive(false);
        if (AdButton) AdButton->object().setActive(false);
        if (ModeButon) ModeButon->interactable = true;
        Rewarding = false;
    } else if (BuyButton) {
        // At a price of 1500, a balance of 1499 leaves the button disabled and 1500 enables it.
        BuyButton->interactable = CoinValue >= static_cast<float>(ModePrice);
    }
}

void ModeBuyScript::BuyModeButton() {
    runtime().prefs().setInt(key::UnlockHillMode, 1);
    Value = runtime().prefs().getInt(key::UnlockHillMode);
    Rewarding = true;
}

}  // namespace game
