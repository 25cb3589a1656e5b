// The consent gate and the start-up sequence; see GameInitializer.h.
#include "shell/GameInitializer.h"

#include "services/scene_loader/scene_loader.h"

namespace game {

void GameInitializer::onFirstFrame() {
    if (!runtime().prefs().hasKey("PrivacyPolicySet")) {
        PrivacyPanel->setActive(true);
        return;
    }
    PrivacyPanel->setActive(false);
    startRoutine(StartGame());
}

void GameInitializer::Accept() {
    runtime().prefs().setInt("PrivacyPolicySet", 1);
    runtime().prefs().setInt("PrivacyConsent", 1);
    startRoutine(StartGame());
}

void GameInitializer::Decline() {
    runtime().prefs().setInt("PrivacyPolicySet", 1);
    runtime().prefs().setInt("PrivacyConsent", 0);
    startRoutine(StartGame());
}

engine::Routine GameInitializer::StartGame() {
    co_await engine::wait(0.5);
    scene_loader::SceneLoader::current()->load("MainScean");
}

}  // namespace game
