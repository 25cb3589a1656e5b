// TimerScript: the level's optional countdown. It starts on its first frame and counts game
// time down every frame, showing minutes and seconds ("01:16"); running out only writes a log
// line. With AdTimer set it is a repeating advertisement timer instead: each time it reaches
// 0 an interstitial is asked for and the countdown restarts at 50 s.
#pragma once

#include <string>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

// The countdown's display of `remaining` seconds: the value plus one, as "mm:ss".
std::string countdownText(float remaining);

class TimerScript : public engine::Behaviour {
  public:
    float timeRemaining = 10.0f;  // seconds
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;
    bool AdTimer = false;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace game
