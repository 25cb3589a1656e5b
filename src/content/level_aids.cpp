// The driving aids' content: meshes of the shaped lamps and of the brake-point marker, and the
// look-ahead strip's canvas objects. The strip is 96 canvas units high at the bottom centre,
// between the horn and the brake buttons, below the turn buttons: a slot of an icon and a
// distance for each kind of place the level has, the platform's (always there) wider, holding
// the HUD's own platform readout, all within 1120 units; over the strip the "Brake now" cue. The
// plate behind the HUD's speed and heat readouts is made here too. Icons are plain rounded
// rectangles and the UI's arrow, so they need no pictures of their own.
#include "content/level_aids.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/mesh_renderer.h"
#include "engine/ui.h"
#include "engine/ui_kit.h"
#include "level/BrakePointMarker.h"
#include "level/FirstRunHints.h"
#include "level/LookAheadStrip.h"
#include "level/SignalLampShapes.h"
#include "level/TrainDriver.h"

namespace content {
namespace {

namespace ui = engine::ui_kit;
using engine::SceneObject;

// The strip stays within kStripWidth, between the horn and the brake buttons: its slots are
// kSlotWidth wide, narrower where five kinds must share it.
constexpr float kStripWidth = 1120.0f;
constexpr float kSlotWidth = 224.0f;
constexpr float kPlatformSlotWidth = 340.0f;  // room for the HUD's "Platform: other line"
constexpr float kDistanceFrom = 88.0f;        // where a slot's distance starts, right of its icon

constexpr glm::vec4 kRed{1.0f, 0.18f, 0.12f, 1};
constexpr glm::vec4 kYellow{1.0f, 0.8f, 0.1f, 1};
constexpr glm::vec4 kGreen{0.15f, 0.9f, 0.35f, 1};
constexpr glm::vec4 kUnlit{0.35f, 0.35f, 0.38f, 1};

glm::mat4 placed(glm::vec3 at, float degreesAboutZ = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(degreesAboutZ),
                       glm::vec3(0, 0, 1));
}

// The lenses, 8 cm deep and a little wider than a round lamp, so the shape reads from afar: a level
// bar, a chevron pointing up and a disc facing +z.
engine::Mesh barLens() {
    return engine::meshes::box({0.76f, 0.22f, 0.08f});
}
engine::Mesh chevronLens() {
    engine::Mesh m;
    const engine::Mesh arm = engine::meshes::box({0.46f, 0.16f, 0.08f});
    engine::meshes::append(m, arm, placed({-0.15f, -0.05f, 0}, 40.0f));
    engine::meshes::append(m, arm, placed({0.15f, -0.05f, 0}, -40.0f));
    return m;
}
engine::Mesh discLens() {
    engine::Mesh m;
    engine::meshes::append(m, engine::meshes::cylinder(0.32f, 0.08f, 20),
                           glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    return m;
}

engine::Image& shape(SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec4 colour,
                     float corner, glm::vec2 at = {}, float degrees = 0.0f) {
    SceneObject& o = ui::rect(parent, name, size, {0.5f, 0.5f}, at);
    o.transform().setLocalEuler({0, 0, degrees});
    return o.add<engine::Image>(
        engine::ImageDef{.colour = colour, .cornerRadius = corner, .raycastTarget = false});
}

// The signal icon: a dark head holding one lamp per aspect, round and shaped.
void signalIcon(SceneObject& icon, game::LookAheadStrip& strip) {
    shape(icon, "Head", {50, 76}, {0.08f, 0.08f, 0.1f, 1}, 12);
    const std::array<glm::vec4, 4> colours = {kUnlit, kRed, kYellow, kGreen};
    const std::array<const char*, 4> names = {"Dark", "Red", "Yellow", "Green"};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        SceneObject& round = ui::rect(icon, std::string("Round") + names[i], {38, 38});
        shape(round, "Lamp", {38, 38}, colours[i], 19);
        strip.RoundAspects[i] = &round;
        SceneObject& shaped = ui::rect(icon, std::string("Shaped") + names[i], {44, 44});
        if (i == static_cast<std::size_t>(game::SignalAspect::Red)) {
            shape(shaped, "Bar", {42, 13}, colours[i], 4);
        } else if (i == static_cast<std::size_t>(game::SignalAspect::Yellow)) {
            shape(shaped, "Left", {26, 10}, colours[i], 3, {-9, -3}, 40);
            shape(shaped, "Right", {26, 10}, colours[i], 3, {9, -3}, -40);
        } else {
            shape(shaped, "Lamp", {38, 38}, colours[i], 19);
        }
        strip.ShapedAspects[i] = &shaped;
    }
}

void crossingIcon(SceneObject& icon) {
    shape(icon, "Board", {64, 64}, {0.08f, 0.08f, 0.1f, 1}, 12);
    for (float degrees : {45.0f, -45.0f})
        shape(icon, "Arm", {62, 13}, {0.95f, 0.95f, 0.95f, 1}, 3, {}, degrees);
}

void junctionIcon(SceneObject& icon, game::LookAheadStrip& strip) {
    shape(icon, "Board", {64, 64}, {0.08f, 0.08f, 0.1f, 1}, 12);
    // The "right" picture is an arrow along +x: turned up-left for the left branch, up-right for
    // the right.
    auto arrow = [&](const char* name, float degrees) {
        SceneObject& o = ui::rect(icon, name, {52, 52});
        o.transform().setLocalEuler({0, 0, degrees});
        o.add<engine::Image>(
            engine::ImageDef{.colour = {1, 1, 1, 1}, .sprite = "right", .raycastTarget = false});
        return engine::Ref<SceneObject>(o);
    };
    strip.LeftBranch = arrow("LeftBranch", 135.0f);
    strip.RightBranch = arrow("RightBranch", 45.0f);
}

void letterIcon(SceneObject& icon, const char* letter, glm::vec4 board, glm::vec4 ink) {
    shape(icon, "Board", {60, 60}, board, 10);
    ui::label(icon, "Letter", letter, {60, 60}, {0.5f, 0.5f}, {}, 44.0f, ink).bold = true;
}

}  // namespace

void addShapedLamps(SceneObject& post) {
    auto& shapes = post.add<game::SignalLampShapes>();
    const std::array<std::pair<const char*, engine::Mesh (*)()>, 3> lenses = {
        {{"Red", barLens}, {"Yellow", chevronLens}, {"Green", discLens}}};
    for (const auto& [name, lens] : lenses) {
        SceneObject* round = post.child(name);
        if (!round) continue;
        auto* renderer = round->get<engine::MeshRenderer>();
        SceneObject& shaped = post.createChild(std::string(name) + "Shape");
        shaped.transform().setLocalPosition(round->transform().localPosition() +
                                            glm::vec3(0, 0, 0.06f));
        shaped.add<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(lens()),
                                         renderer ? renderer->sharedMaterial : nullptr);
        shapes.Round.emplace_back(round);
        shapes.Shaped.emplace_back(&shaped);
    }
}

void buildDrivingAids(LevelBuild& build, game::TrainDriver& driver) {
    engine::Scene& scene = build.scene;
    const LevelData& level = build.level;

    // ---- the brake-point marker: a translucent plate on the railheads with a bar at each end
    // and, where the engine's nose would stop, a low gate over the track that reads from afar ----
    SceneObject& markerRoot = scene.create("BrakePointMarker");
    auto& marker = markerRoot.add<game::BrakePointMarker>();
    marker.Driver = &driver;
    marker.Material = std::make_shared<engine::Material>(marker.OutsideColour);
    marker.Material->name = "BrakePoint";
    marker.Material->enableKeyword("_EMISSION");
    marker.Material->setFloat("_Transparency", 0.75f);
    SceneObject& shown = markerRoot.createChild("Marker");
    auto part = [&](SceneObject& parent, const char* name, glm::vec3 size,
                    glm::vec3 at) -> SceneObject& {
        SceneObject& o = parent.createChild(name);
        o.transform().setLocalPosition(at);
        o.add<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(engine::meshes::box(size)),
                                    marker.Material);
        return o;
    };
    marker.Plate = &part(shown, "Plate", {2.6f, 0.04f, 1.0f}, {});
    SceneObject& nose = part(shown, "Nose", {3.4f, 0.3f, 0.35f}, {0, 0.15f, 0});
    for (float side : {-1.9f, 1.9f}) part(nose, "Post", {0.18f, 2.2f, 0.18f}, {side, 1.1f, 0});
    part(nose, "Top", {4.0f, 0.22f, 0.22f}, {0, 2.2f, 0});
    marker.Nose = &nose;
    marker.Tail = &part(shown, "Tail", {3.4f, 0.3f, 0.35f}, {0, 0.15f, 0});
    marker.Marker = &shown;

    // ---- the look-ahead strip ----
    // On a canvas of its own under the HUD's, so that the objective and tutorial cards, which
    // reach down to it, stand over it with their buttons.
    SceneObject& stripCanvas = build.scene.create("LookAheadCanvas");
    stripCanvas.add<engine::Canvas>(engine::CanvasDef{.sortingOrder = -1});
    const std::array<bool, game::kLookAheadSlots> has = {
        !level.signals.empty() || !level.crossings.empty(), !level.crossings.empty(),
        !level.junctions.empty(), !level.slowMarkers.empty(), true};
    const auto others = static_cast<float>(std::count(has.begin(), has.end(), true) - 1);
    const float slotWidth =
        others > 0 ? std::min(kSlotWidth, (kStripWidth - kPlatformSlotWidth) / others) : kSlotWidth;
    SceneObject& root =
        ui::rect(stripCanvas, "LookAheadStrip", {slotWidth * others + kPlatformSlotWidth, 96},
                 {0.5f, 0.0f}, {0, 70});
    root.add<engine::Image>(
        engine::ImageDef{.colour = {0, 0, 0, 0.5f}, .cornerRadius = 24, .raycastTarget = false});
    auto& strip = root.add<game::LookAheadStrip>();
    strip.Driver = &driver;
    strip.RedLamp = build.redLamp;
    strip.YellowLamp = build.yellowLamp;
    strip.GreenLamp = build.greenLamp;
    strip.BrakeMarker = &marker;
    auto place = [&](game::LookAheadKind kind, const TrackPlace& at) {
        strip.Places.push_back({.kind = kind, .track = build.tracks.at(at.track), .at = at.at});
    };
    for (const SignalData& s : level.signals) place(game::LookAheadKind::Signal, s.place);
    for (const CrossingData& c : level.crossings) {
        place(game::LookAheadKind::Crossing, c.place);
        place(game::LookAheadKind::Signal, {.track = c.place.track, .at = crossingPostAt(c)});
    }
    for (const TrackPlace& m : level.slowMarkers) place(game::LookAheadKind::SlowDown, m);

    const std::array<const char*, game::kLookAheadSlots> names = {"Signal", "Crossing", "Junction",
                                                                  "SlowDown", "Platform"};
    float left = 0.0f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!has[i]) continue;
        const bool platform = static_cast<game::LookAheadKind>(i) == game::LookAheadKind::Platform;
        const float width = platform ? kPlatformSlotWidth : slotWidth;
        SceneObject& slot = ui::rect(root, std::string(names[i]) + "Slot", {width, 96},
                                     {0.0f, 0.5f}, {left + 0.5f * width, 0});
        left += width;
        SceneObject& icon = ui::rect(slot, "Icon", {76, 76}, {0.0f, 0.5f}, {50, 0});
        switch (static_cast<game::LookAheadKind>(i)) {
            case game::LookAheadKind::Signal:
                signalIcon(icon, strip);
                break;
            case game::LookAheadKind::Crossing:
                crossingIcon(icon);
                break;
            case game::LookAheadKind::Junction:
                junctionIcon(icon, strip);
                break;
            case game::LookAheadKind::SlowDown:
                letterIcon(icon, "!", kYellow, {0.1f, 0.1f, 0.1f, 1});
                break;
            case game::LookAheadKind::Platform:
                letterIcon(icon, "P", {0.2f, 0.45f, 0.85f, 1}, {1, 1, 1, 1});
                break;
        }
        // The platform's slot holds the HUD's own distance readout, so the one distance to the
        // platform is shown once, down here clear of the horizon.
        if (engine::Text* readout = driver.DistanceText.get(); platform && readout) {
            SceneObject& o = readout->object();
            // The readout comes from the HUD's canvas, which holds the plate behind the other
            // readouts: the plate goes with them when the run ends.
            if (SceneObject* plate = o.parent() ? o.parent()->child("ReadoutPlate") : nullptr)
                driver.HiddenAtOutcome.emplace_back(plate);
            o.setParent(&slot, false);
            auto& rect = *o.get<engine::UiRect>();
            rect.setAnchor({0.0f, 0.5f});
            rect.size = {kPlatformSlotWidth - kDistanceFrom - 8, 44};
            o.transform().setLocalPosition({kDistanceFrom + 0.5f * rect.size.x, 0, 0});
            readout->fontSize = 32.0f;
            readout->alignment = engine::TextAlign::MiddleLeft;
            continue;
        }
        const float room = width - kDistanceFrom - 2;
        auto& distance =
            ui::label(slot, "Distance", "", {room, 60}, {0.0f, 0.5f},
                      {kDistanceFrom + 0.5f * room, 0}, width < kSlotWidth ? 26.0f : 34.0f);
        distance.alignment = engine::TextAlign::MiddleLeft;
        strip.Distances[i] = &distance;
    }
    SceneObject& cue = ui::rect(root, "BrakeNow", {300, 72}, {0.5f, 1.0f}, {0, 48});
    cue.add<engine::Image>(engine::ImageDef{
        .colour = {0.85f, 0.12f, 0.08f, 0.92f}, .cornerRadius = 20, .raycastTarget = false});
    ui::label(cue, "Text", "Brake now", {300, 72}, {0.5f, 0.5f}, {}, 44.0f).bold = true;
    strip.BrakeNow = &cue;
    driver.HiddenAtOutcome.emplace_back(&root);
    buildFirstRunHints(build, driver);
}

void buildReadoutPlate(SceneObject& canvas, float top) {
    SceneObject& plate = ui::rect(canvas, "ReadoutPlate", {640, 190}, {0, 1}, {335, -top - 127});
    plate.add<engine::Image>(
        engine::ImageDef{.colour = {0, 0, 0, 0.45f}, .cornerRadius = 28, .raycastTarget = false});
}

void buildFirstRunHints(LevelBuild& build, game::TrainDriver& driver) {
    auto& hints = build.scene.create("FirstRunHints").add<game::FirstRunHints>();
    hints.Driver = &driver;
    // A yellow card left of the button with an arrow pointing at it; `lift` raises the card
    // (and turns the arrow down towards the button) to keep it clear of the strip.
    auto hint = [](engine::Button* button, const char* text,
                   float lift) -> engine::Ref<SceneObject> {
        if (!button) return {};
        SceneObject& parent = button->object();
        const float reach = 0.5f * parent.get<engine::UiRect>()->size.x;
        SceneObject& card = ui::rect(parent, "Hint", {300, 90}, {0.5f, 0.5f}, {-reach - 200, lift});
        card.add<engine::Image>(engine::ImageDef{
            .colour = {1.0f, 0.85f, 0.15f, 1}, .cornerRadius = 24, .raycastTarget = false});
        ui::label(card, "Text", text, {280, 90}, {0.5f, 0.5f}, {}, 38.0f, {0.1f, 0.1f, 0.1f, 1})
            .bold = true;
        SceneObject& arrow = ui::rect(card, "Arrow", {60, 60}, {1.0f, lift > 0 ? 0.0f : 0.5f},
                                      {40, lift > 0 ? -20.0f : 0.0f});
        arrow.transform().setLocalEuler({0, 0, lift > 0 ? -40.0f : 0.0f});
        arrow.add<engine::Image>(engine::ImageDef{
            .colour = {1.0f, 0.85f, 0.15f, 1}, .sprite = "right", .raycastTarget = false});
        return engine::Ref<SceneObject>(card);
    };
    hints.ThrottleHint = hint(driver.ThrottleUp.get(), "Hold to go", 0.0f);
    hints.BrakeHint = hint(driver.BrakeButton.get(), "Hold to stop", 110.0f);
}

}  // namespace content
