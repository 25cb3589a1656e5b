// Cost of the UI's hot paths on a menu-sized screen of 200 elements: 8 image panels in a 4x2
// grid, each holding 12 buttons (image + button) with a text label. Hit tests are timed at the
// top-most button (found first), the bottom-most one (found last) and a gap that hits nothing;
// the goal is under 2 us each. Also timed: building the draw list, an idle pointer step (which
// must allocate nothing) and the element-list rebuild that follows a panel being shown.
#include "engine/ui.h"

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_count.h"
#include "engine/runtime.h"

namespace {

struct Menu {
    engine::Runtime rt;
    engine::SceneObject* firstPanel = nullptr;
    glm::vec2 topMost{0.0f}, bottomMost{0.0f}, gap{0.0f};

    Menu() {
        engine::SceneObject& canvas = rt.createObject("Canvas");
        canvas.add<engine::Canvas>();
        for (int p = 0; p < 8; ++p) {
            engine::SceneObject& panel = rt.createObject("Panel", &canvas);
            panel.add<engine::UiRect>(engine::UiRectDef{.size = {440, 500}});
            panel.transform().setLocalPosition(
                {-720.0f + 480.0f * (p % 4), p < 4 ? 260.0f : -260.0f, 0});
            panel.add<engine::Image>(engine::ImageDef{.sprite = "panel", .cornerRadius = 20});
            if (p == 0) firstPanel = &panel;
            for (int b = 0; b < 12; ++b) {
                engine::SceneObject& button = rt.createObject("Button", &panel);
                button.add<engine::UiRect>(engine::UiRectDef{.size = {120, 100}});
                button.transform().setLocalPosition(
                    {-140.0f + 140.0f * (b % 3), 180.0f - 120.0f * (b / 3), 0});
                button.add<engine::Image>(engine::ImageDef{.sprite = "button"});
                button.add<engine::Button>();
                engine::SceneObject& label = rt.createObject("Label", &button);
                label.add<engine::UiRect>(engine::UiRectDef{.size = {120, 40}});
                label.add<engine::Text>(engine::TextDef{.text = std::to_string(b + 1)});
            }
        }
        topMost = {960 + 720 + 140, 540 - 260 - 180};     // last panel, last button
        bottomMost = {960 - 720 - 140, 540 + 260 + 180};  // first panel, first button
        gap = {960 - 480, 540};                           // between the panel rows
        rt.frame(1.0f / 60.0f);
    }
};

void hitAt(benchmark::State& state, glm::vec2 Menu::*where, bool expectHit) {
    Menu menu;
    const glm::vec2 point = menu.*where;
    if ((menu.rt.ui().hitTest(point) != nullptr) != expectHit) state.SkipWithError("menu layout");
    for (auto _ : state) benchmark::DoNotOptimize(menu.rt.ui().hitTest(point));
}

void BM_HitTopMost(benchmark::State& state) {
    hitAt(state, &Menu::topMost, true);
}
void BM_HitBottomMost(benchmark::State& state) {
    hitAt(state, &Menu::bottomMost, true);
}
void BM_HitNothing(benchmark::State& state) {
    hitAt(state, &Menu::gap, false);
}
BENCHMARK(BM_HitTopMost);
BENCHMARK(BM_HitBottomMost);
BENCHMARK(BM_HitNothing);

void BM_DrawList(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) benchmark::DoNotOptimize(menu.rt.ui().drawList().data());
    state.counters["items"] = static_cast<double>(menu.rt.ui().drawList().size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

void BM_IdlePointerStep(benchmark::State& state) {
    Menu menu;
    menu.rt.input().moveMouse(menu.topMost);
    const long long before = bench::allocations.load();
    for (auto _ : state) menu.rt.ui().processInput();
    state.counters["allocations"] = static_cast<double>(bench::allocations.load() - before);
}
BENCHMARK(BM_IdlePointerStep);

void BM_RebuildAfterShowingAPanel(benchmark::State& state) {
    Menu menu;
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        menu.firstPanel->setActive(shown);
        benchmark::DoNotOptimize(menu.rt.ui().hitTest(menu.topMost));
    }
}
BENCHMARK(BM_RebuildAfterShowingAPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
