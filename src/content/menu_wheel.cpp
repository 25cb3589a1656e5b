// The lucky wheel. LuckySpin turns its wheel until the angle reaches the drawn reward's mark,
// reward index x 360 / number of rewards, and never turns it back; so the wheel's face is laid
// out from that rule: twelve segments of 30 degrees, the three prizes four times round, segment
// i drawn so that it comes under the pointer (at the top) once the wheel has turned i x 30
// degrees. Only the last three segments carry weight, so every spin turns 270 to 330 degrees,
// about three seconds at 100 degrees a second, and stops with the prize it pays under the
// pointer (a frame's turn, under 2 degrees, is well inside a segment).
//
// Because the angle turned is kept for as long as the wheel lives, a second spin of the same
// wheel would stop at once wherever the first left it, whatever it draws. So each opening of the
// panel makes a fresh wheel ("Spinner", from a prefab) at angle 0, and the card's SPIN button
// gives one spin per opening: it hides once pressed and shows again on the next opening.
#include "content/menu_wheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/finger_layout.h"
#include "engine/ui_kit.h"
#include "menu/LuckySpin.h"

namespace content {
namespace {

namespace ui = engine::ui_kit;
using engine::SceneObject;

constexpr std::array<int, 3> kPrizes = {100, 200, 500};
constexpr std::array<float, 3> kWeights = {5, 3, 1};  // of the last lap's three segments
constexpr int kSegments = 12;
constexpr float kSegmentDegrees = 360.0f / kSegments;
constexpr float kSpinSpeed = 100.0f;  // degrees per second
constexpr float kWheelSize = 440.0f;
constexpr glm::vec2 kWheelAt{0, 0};
constexpr std::array<glm::vec4, 3> kSegmentColours = {
    glm::vec4{1, 1, 1, 1}, glm::vec4{0.12f, 0.14f, 0.2f, 1}, glm::vec4{0.55f, 0.1f, 0.45f, 1}};

int prizeOf(int segment) {
    return kPrizes[static_cast<std::size_t>(segment) % kPrizes.size()];
}

float weightOf(int segment) {
    const int first = kSegments - static_cast<int>(kWeights.size());
    return segment < first ? 0.0f : kWeights[static_cast<std::size_t>(segment - first)];
}

// A point on the wheel's face at `degrees` (0 along +x, counter-clockwise) and `radius`.
glm::vec2 onFace(float degrees, float radius) {
    const float a = glm::radians(degrees);
    return {std::cos(a) * radius, std::sin(a) * radius};
}

engine::Prefab spinner(std::function<engine::Prefab(int)> rewardFor) {
    return [rewardFor = std::move(rewardFor)](SceneObject& root) {
        root.name = "Spinner";
        auto& rect = root.add<engine::UiRect>();
        rect.size = {kWheelSize, kWheelSize};
        root.transform().setLocalPosition({kWheelAt.x, kWheelAt.y, 0});
        SceneObject& wheel = ui::rect(root, "Wheel", {kWheelSize, kWheelSize});
        wheel.add<engine::Image>(engine::ImageDef{.colour = {0.96f, 0.56f, 0.14f, 1},
                                                  .sprite = "panel",
                                                  .cornerRadius = 0.5f * kWheelSize,
                                                  .raycastTarget = false});
        auto& spin = root.add<game::LuckySpin>();
        for (int i = 0; i < kSegments; ++i) {
            // The pointer is at 90 degrees; the wheel turns counter-clockwise.
            const float middle = 90.0f - static_cast<float>(i) * kSegmentDegrees;
            auto& text =
                ui::label(wheel, fmt::format("Segment{}", i), fmt::format("{}", prizeOf(i)),
                          {110, 60}, {0.5f, 0.5f}, onFace(middle, 0.33f * kWheelSize),
                          std::max(36.0f, layoutMetrics(root).text),
                          kSegmentColours[static_cast<std::size_t>(i) % kSegmentColours.size()]);
            text.bold = true;
            // Along its segment's middle, reading outwards, so that neighbours never run into
            // each other however narrow the segments are.
            text.object().transform().setLocalEuler({0, 0, middle});
            const float edge = middle + 0.5f * kSegmentDegrees;
            SceneObject& spoke = ui::rect(wheel, fmt::format("Spoke{}", i), {6, 0.46f * kWheelSize},
                                          {0.5f, 0.5f}, onFace(edge, 0.25f * kWheelSize));
            spoke.add<engine::Image>(
                engine::ImageDef{.colour = {1, 1, 1, 0.7f}, .raycastTarget = false});
            spoke.transform().setLocalEuler({0, 0, edge - 90.0f});
            spin.rewards.push_back({rewardFor(prizeOf(i)), weightOf(i)});
        }
        spin.spinSpeed = kSpinSpeed;
        spin.wheel = &wheel;
    };
}

}  // namespace

std::function<void()> buildLuckyWheel(SceneObject& panel, SceneObject& card,
                                      engine::Button& spinButton,
                                      std::function<engine::Prefab(int)> rewardFor) {
    SceneObject& pointer =
        ui::rect(card, "Pointer", {44, 70}, {0.5f, 0.5f}, {0, kWheelAt.y + 0.5f * kWheelSize + 35});
    pointer.add<engine::Image>(engine::ImageDef{
        .colour = {0.12f, 0.14f, 0.2f, 1}, .cornerRadius = 8, .raycastTarget = false});
    struct State {
        engine::Ref<SceneObject> panel, card, spinner, spinButton;
        engine::Prefab prefab;
    };
    auto state = std::make_shared<State>(
        State{&panel, &card, {}, &spinButton.object(), spinner(std::move(rewardFor))});
    spinButton.onClick.add([state] {
        if (!state->spinner) return;
        if (auto* spin = state->spinner->get<game::LuckySpin>()) spin->Spin();
        if (state->spinButton) state->spinButton->setActive(false);
    });
    return [state] {
        if (!state->panel || !state->card) return;
        engine::Runtime& rt = state->card->runtime();
        if (state->spinner) rt.destroy(*state->spinner);
        state->spinner = &rt.instantiate(state->prefab, state->card.get());
        if (state->spinButton) state->spinButton->setActive(true);
        state->panel->setActive(true);
    };
}

}  // namespace content
