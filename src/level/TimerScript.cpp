// The countdown; see TimerScript.h. The display shows the value plus one so that the last
// second reads "00:01" rather than "00:00" while time is still left.
#include "level/TimerScript.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/GoogleAdMobController.h"
#include "engine/wiring.h"

namespace game {

std::string countdownText(float remaining) {
    const float w = remaining + 1.0f;
    const int minutes = static_cast<int>(std::floor(w / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(w, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

void TimerScript::onCreate() {
    engine::Wiring(*this, "TimerScript").need("timeText", timeText);
}

void TimerScript::onFirstFrame() {
    timerIsRunning = true;
}

void TimerScript::onFrame() {
    if (timerIsRunning) {
        if (timeRemaining > 0.0f) {
            timeRemaining -= runtime().clock().delta();
            if (timeText) timeText->text = countdownText(timeRemaining);
        } else {
            runtime().log().write("Time has run out!");
            timeRemaining = 0.0f;
            timerIsRunning = false;
        }
    }
    if (AdTimer && timeRemaining <= 0.0f) {
        if (auto* ads = GoogleAdMobController::of(runtime())) ads->ShowInterstitial();
        timeRemaining = 50.0f;
    }
}

}  // namespace game
