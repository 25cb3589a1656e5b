// The first-run tutorial, on a canvas of its own above the menu's: a dimmed layer with five step
// cards (the third ends in GOT IT, the last in LET'S GO), the OK that steps on, and SKIP in the
// top right corner. The steps are hidden as built; the tutorial's manager shows them in turn.
#include <fmt/format.h>

#include "content/menu_panels.h"
#include "content/menu_ui.h"

namespace content {

using namespace menu_ui;
using engine::SceneObject;

TutorialCards buildTutorial(engine::Scene& scene) {
    TutorialCards t;
    t.canvas = &scene.create("TutorialCanvas");
    t.canvas->add<engine::Canvas>(engine::CanvasDef{.sortingOrder = 20});
    t.tutorial = &image(*t.canvas, "Tutorial", {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "", 0, stretched());
    const std::array<const char*, 5> steps = {
        "Welcome aboard! Drive trains, win levels and earn coins.",
        "In the garage, pick your train. Coins or ads open new ones.",
        "Choose City or Hill, then a level to drive.",
        "Stop with the whole train inside the platform to win.",
        "That's all. Have a good trip!",
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SceneObject& step =
            image(*t.tutorial, fmt::format("Step{}", i), {1100, 460}, {0, 40}, kPanel, "panel", 40);
        label(step, "Text", steps[i], {1000, 240}, {0, 60}, 54, kInk);
        if (i == 2) t.gotIt = &button(step, "GotItButton", "GOT IT", {300, 110}, {0, -140}, kGreen);
        if (i == 4)
            t.letsGo = &button(step, "StartButton", "LET'S GO", {320, 110}, {0, -140}, kGreen);
        step.setActive(false);
        t.steps.emplace_back(step);
    }
    // In the bottom right corner of the step cards (which all stand where Step0 does).
    t.ok = &button(*t.tutorial, "OkButton", "OK", {260, 110}, {400, -110}, kGreen);
    t.skip = &button(*t.tutorial, "SkipButton", "SKIP", {220, 100}, {-140, kTopRowY}, kGrey,
                     "button", anchored({1, 1}));
    return t;
}

}  // namespace content
