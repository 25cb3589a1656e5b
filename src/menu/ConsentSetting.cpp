// The privacy answer's switch; see ConsentSetting.h.
#include "menu/ConsentSetting.h"

#include "shell/keys.h"

namespace game {
namespace {

// Only a stored 1 counts as accepted; any other value reads as declined, so the next Toggle stores
// 1.
bool accepted(const engine::Prefs& prefs) {
    return prefs.getInt(key::PrivacyConsent) == 1;
}

}  // namespace

void ConsentSetting::Toggle() {
    runtime().prefs().setInt(key::PrivacyConsent, accepted(runtime().prefs()) ? 0 : 1);
    onFrame();
}

void ConsentSetting::onEnable() {
    onFrame();
}

// Reading the setting anew each frame also catches changes made elsewhere; the caption is written
// only when its words differ.
void ConsentSetting::onFrame() {
    const char* words = accepted(runtime().prefs()) ? "DATA: ACCEPTED" : "DATA: DECLINED";
    if (Caption && Caption->text != words) Caption->text = words;
}

}  // namespace game
