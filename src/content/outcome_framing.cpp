// The outcome's free screen and its shot (see outcome_framing.h).
#include "content/outcome_framing.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/ui.h"
#include "engine/ui_rect.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/rail/locomotive.h"

namespace content {

namespace {

// Room kept between the train and what covers the screen, as a share of the screen's height.
constexpr float kMargin = 0.025f;
// How much larger than the SDK's layout a page may lay the medium rectangle out.
constexpr float kMediumRectangleGrowth = 1.08f;

// Appends the eight corners of a box given in the local space of `frame`; transformPoint carries
// each one out of that space, so a turned or climbing car gives turned corners. `size` is the full
// extent, not the half.
void addBox(std::vector<glm::vec3>& out, const engine::Transform& frame, glm::vec3 centre,
            glm::vec3 size) {
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of `corner` pick the side on x, y and z: corner 5 (binary 101) is +x,
        // -y, +z.
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        out.push_back(frame.transformPoint(centre + sign * size));
    }
}

// An ads SDK rectangle (pixels from the top-left) as screen fractions from the bottom-left.
engine::Rect fraction(const ads_sdk::Rect& r, const engine::Screen& s) {
    const glm::vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
    // The y axis flips, so the rectangle's lower edge, r.y + r.height, becomes the minimum. On a
    // screen 1000 pixels high, a strip with y 0 and height 150 spans 0.85 to 1.
    return {{static_cast<float>(r.x) / size.x, 1.0f - static_cast<float>(r.y + r.height) / size.y},
            {static_cast<float>(r.x + r.width) / size.x, 1.0f - static_cast<float>(r.y) / size.y}};
}

}  // namespace

std::vector<glm::vec3> trainCorners(const engine::SceneObject& engine, bool wagons) {
    std::vector<glm::vec3> out;
    // Used when the engine has no BoxCollider. The height of the centre and the cross-section,
    // from here or from the collider, also shape the wagon boxes below.
    glm::vec3 centre(0.0f, 2.1f, 0.0f), size(3.0f, 4.2f, 14.0f);
    if (const auto* body = engine.get<engine::BoxCollider>()) {
        centre = body->center;
        size = body->size;
    }
    addBox(out, engine.transform(), centre, size);
    const auto* loco = engine.get<rail::Locomotive>();
    // Without a Locomotive there is no wagon list to walk, so the result is the engine's eight
    // corners alone.
    if (!wagons || !loco) return out;
    for (const auto& wagon : loco->wagons)
        if (wagon)
            addBox(out, wagon->transform(), {0.0f, centre.y, 0.0f},
                   {size.x, size.y, loco->wagonLength});
    return out;
}

namespace {

// The x share is scaled by height over width so that the margin is equally wide in pixels both
// ways: at 1920 by 1080 it is about 0.014 across and 0.025 up, 27 pixels each.
glm::vec2 marginOf(const engine::Screen& s) {
    return {kMargin * static_cast<float>(std::max(s.height, 1)) /
                static_cast<float>(std::max(s.width, 1)),
            kMargin};
}

engine::Rect bannerOf(engine::Runtime& rt) {
    if (auto* ads = rt.findService<ads_sdk::AdsSdk>())
        return fraction(ads->layout(ads->anchoredAdaptiveSize(ads_sdk::AdSize::kFullWidth),
                                    ads_sdk::AdPosition::Top),
                        rt.screen());
    // With no ads service the top 15 percent still counts as taken, matching the fallback part in
    // outcomeShot.
    return {{0.0f, 0.85f}, {1.0f, 1.0f}};
}

}  // namespace

std::vector<engine::Rect> hudTaken(engine::Runtime& rt) {
    const engine::Screen& s = rt.screen();
    const glm::vec2 size(static_cast<float>(std::max(s.width, 1)),
                         static_cast<float>(std::max(s.height, 1)));
    const glm::vec2 margin = marginOf(s);
    std::vector<engine::Rect> taken;
    // Every picture and text drawn on a canvas, but backdrops that span most of the screen.
    rt.forEachObject([&](engine::SceneObject& o) {
        const auto* rect = o.get<engine::UiRect>();
        if (!rect || !o.activeInHierarchy()) return;
        const auto* image = o.get<engine::Image>();
        const auto* text = o.get<engine::Text>();
        if (!(image && image->colour.a > 0.0f) && !(text && !text->text.empty())) return;
        const engine::Rect r = rect->screenRect();
        const engine::Rect f{r.min / size - margin, r.max / size + margin};
        // The area is tested with the margins already added: a block of 0.6 by 0.6 covers 0.36 of
        // the screen and is dropped as a backdrop.
        if (f.width() <= 0 || f.height() <= 0 || f.width() * f.height() > 0.3f) return;
        taken.push_back(f);
    });
    // Blocks that touch and together fill most of the box round both are one block (a button
    // and its caption, a readout and its plate): far fewer edges for the search of free parts.
    const auto area = [](const engine::Rect& r) { return r.width() * r.height(); };
    // Each merge starts the search again from the first pair, since the grown block may now touch
    // one already passed over. A merge removes one entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < taken.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < taken.size(); ++j) {
                const engine::Rect both = taken[i].intersect(taken[j]);
                // A shared edge gives an overlap of width or height zero, which still counts as
                // touching.
                if (both.width() < 0 || both.height() < 0) continue;
                const engine::Rect round{glm::min(taken[i].min, taken[j].min),
                                         glm::max(taken[i].max, taken[j].max)};
                // Two blocks of 0.2 by 0.1 side by side have a box of 0.04, within 1.25 * 0.04,
                // and join. Meeting only at a corner, their box is 0.08 and they stay apart, so
                // the empty space between them is not lost.
                if (area(round) > 1.25f * (area(taken[i]) + area(taken[j]))) continue;
                taken[i] = round;
                taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
    // Added after the merging, so the banner stays a block of its own.
    engine::Rect banner = bannerOf(rt);
    banner.min -= margin;
    taken.push_back(banner);
    return taken;
}

// Restarts the clock, so a glide under way is replaced. With `seconds` at zero, running() is false
// at once and step() does not move the camera.
void ShotGlide::start(const Shot& from, const Shot& to, float seconds) {
    from_ = from;
    to_ = to;
    seconds_ = seconds;
    elapsed_ = 0.0f;
}

void ShotGlide::step(engine::Transform& camera, float dt) {
    if (!running()) return;
    // Clamping makes the last step land exactly on `to_` however long the frame was.
    elapsed_ = std::min(elapsed_ + dt, seconds_);
    const float t = elapsed_ / seconds_;
    // Smoothstep: a quarter of the time covers about 0.16 of the way, half the time covers half.
    const float eased = t * t * (3.0f - 2.0f * t);
    camera.setPosition(glm::mix(from_.position, to_.position, eased));
    camera.setRotation(glm::slerp(from_.rotation, to_.rotation, eased));
}

std::vector<engine::Rect> outcomeTaken(engine::Runtime& rt, const engine::SceneObject& panel,
                                       const engine::SceneObject* counter) {
    const engine::Screen& s = rt.screen();
    const glm::vec2 size(static_cast<float>(std::max(s.width, 1)),
                         static_cast<float>(std::max(s.height, 1)));
    const glm::vec2 margin = marginOf(s);
    std::vector<engine::Rect> taken{bannerOf(rt)};
    if (auto* ads = rt.findService<ads_sdk::AdsSdk>()) {
        engine::Rect mrec = fraction(
            ads->layout(ads_sdk::AdSize::mediumRectangle(), ads_sdk::AdPosition::BottomLeft), s);
        // Grows up and to the right from the bottom-left corner, which stays put.
        mrec.max = mrec.min + mrec.size() * kMediumRectangleGrowth;
        taken.push_back(mrec);
    }
    // A null counter or an object without a UiRect is skipped. Unlike hudTaken, this does not ask
    // whether the object is active, so a panel counts before it opens.
    for (const engine::SceneObject* o : {&panel, counter}) {
        const auto* rect = o ? o->get<engine::UiRect>() : nullptr;
        if (!rect) continue;
        const engine::Rect r = rect->screenRect();
        taken.push_back({r.min / size, r.max / size});
    }
    for (engine::Rect& r : taken) {
        r.min -= margin;
        r.max += margin;
    }
    return taken;
}

camera_rig::Lens screenLens(engine::Runtime& rt, float fieldOfView) {
    const engine::Screen& s = rt.screen();
    return {fieldOfView, s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height)
                                      : 16.0f / 9.0f};
}

// Tries every rotation with every free part and keeps the pair whose projected box is largest; on
// a tie the earlier one stays.
Shot outcomeShot(engine::Runtime& rt, std::span<const glm::vec3> points,
                 std::span<const glm::quat> rotations, float fieldOfView,
                 std::span<const engine::Rect> taken) {
    const camera_rig::Lens lens = screenLens(rt, fieldOfView);
    std::vector<engine::Rect> parts = camera_rig::freeParts(taken, 0.0f, 0.02f);
    // Nothing left free (a screen too small for the ads): the whole screen below the banner.
    if (parts.empty()) parts.push_back({{0.0f, 0.0f}, {1.0f, 0.85f}});
    Shot best;
    // Below any real area, so the first box found is taken even if it is flat.
    float bestArea = -1.0f;
    for (const glm::quat& rotation : rotations)
        for (const engine::Rect& part : parts) {
            const glm::vec3 at = camera_rig::frame(points, rotation, lens, part);
            const auto box = camera_rig::projectedBox(points, at, rotation, lens);
            // A pair without a projected box is passed over; if that happens to all of them, the
            // default Shot is returned, at the origin and unturned.
            if (!box) continue;
            const float area = box->width() * box->height();
            if (area > bestArea) {
                bestArea = area;
                best = {at, rotation};
            }
        }
    return best;
}

}  // namespace content
