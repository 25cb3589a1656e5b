// The rate-the-game popup service. It keeps its own display conditions and its own stored
// state in the prefs store under "rate_prompt.*" keys (never one of the game's keys):
//   - it counts launches: installing the service is one launch;
//   - showIfDue() opens the popup only when the player has launched the game often enough,
//     over enough days, has not rated or declined for good, and is past any "later" delay;
//   - show() opens it whatever the conditions say (a "rate us" button forces it).
// The popup's three answers: Rate opens the game's review page through the store page service
// and ends the prompting; Later waits some days; Never ends the prompting. The completion, if
// given, hears the answer after it was acted on.
//
// The popup is a canvas of its own ("RatePrompt", drawn above the game's UI) made in the loaded
// scene by show(), with one button per answer; it goes with its scene.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime.h"

namespace rate_prompt {

struct Settings {
    int minLaunches = 3;
    int minDaysSinceFirstLaunch = 2;
    int remindAfterDays = 3;
    std::string reviewAddress = "market://details?id=com.railyardgames.traindriving";
};

enum class Choice { Rate, Later, Never };
using Completion = std::function<void(Choice)>;

class RatePrompt : public engine::Service {
  public:
    static constexpr std::string_view kLaunchesKey = "rate_prompt.launches";
    static constexpr std::string_view kFirstDayKey = "rate_prompt.firstLaunchDay";
    static constexpr std::string_view kRemindDayKey = "rate_prompt.remindDay";
    static constexpr std::string_view kDoneKey = "rate_prompt.done";

    // Counts this launch.
    explicit RatePrompt(engine::Runtime& runtime, Settings settings = {});

    // Whether the popup's own conditions allow it now.
    bool isDue() const;
    // Opens the popup when it is due; false when it stayed closed.
    bool showIfDue(Completion completion = {});
    // Opens the popup now, whatever its conditions say.
    void show(Completion completion = {});
    bool isShown() const;
    // The player's answer; closes the popup. Ignored while the popup is closed.
    void choose(Choice choice);

    int launches() const;
    const Settings& settings() const { return settings_; }

  private:
    int today() const;

    engine::Runtime& runtime_;
    Settings settings_;
    Completion completion_;
    engine::Ref<engine::SceneObject> popup_;
};

}  // namespace rate_prompt
