// The consent gate and the start-up sequence; see GameInitializer.h.
#include "shell/GameInitializer.h"

#include "services/scene_loader/scene_loader.h"
#include "shell/keys.h"

namespace game {

// Routes a launch either to the consent panel or straight to StartGame(), which the panel's
// buttons also start. The key's presence decides, not its value, so a player who declined is not
// asked again.
void GameInitializer::onFirstFrame() {
    if (!runtime().prefs().hasKey(key::PrivacyPolicySet)) {
        PrivacyPanel->setActive(true);
        return;
    }
    PrivacyPanel->setActive(false);
    startRoutine(StartGame());
}

void GameInitializer::Accept() {
    runtime().prefs().setInt(key::PrivacyPolicySet, 1);
    runtime().prefs().setInt(key::PrivacyConsent, 1);
    startRoutine(StartGame());
}

void GameInitializer::Decline() {
    runtime().prefs().setInt(key::PrivacyPolicySet, 1);
    runtime().prefs().setInt(key::PrivacyConsent, 0);
    startRoutine(StartGame());
}

engine::Routine GameInitializer::StartGame() {
    co_await engine::wait(0.5);
    // Looked up after the wait, so it is the loader live at that moment; with none, the sequence
    // ends without loading.
    if (const auto& loader = scene_loader::SceneLoader::current()) loader->load(scene::MainScean);
}

}  // namespace game
