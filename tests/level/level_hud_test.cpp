// The level HUD's layout against the ads that come with the end of a run: the win and loss
// panels open with a medium rectangle at the bottom left and the banner along the top, and no
// part of either panel (its frame, stars, labels, buttons) may lie under them. Checked at the
// screen shapes a phone has: 16:9, 19.5:9 and 4:3.
#include <functional>

#include "level_game.h"

namespace level_test {
namespace {

struct ScreenCase {
    const char* shape;
    int width, height;
};

class HudLayout : public LevelGame {
  protected:
    // The banner-slot ads on screen (the full-screen app-open ad of the start-up scene is left
    // standing in this game), as screen rectangles measured from the bottom left like the UI's.
    std::vector<engine::Rect> adRects() {
        std::vector<ads_sdk::ViewInfo> views;
        sdk().views(views);
        std::vector<engine::Rect> out;
        const float h = static_cast<float>(rt.screen().height);
        for (const auto& v : views) {
            if (v.fullScreen) continue;
            const auto& r = v.rect;
            out.push_back(
                {{float(r.x), h - float(r.y + r.height)}, {float(r.x + r.width), h - float(r.y)}});
        }
        return out;
    }
    // Every shown UI object of the panel, the panel itself first.
    static void collect(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
        if (!o.activeInHierarchy() || !o.get<engine::UiRect>()) return;
        out.push_back(&o);
        for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.childAt(i), out);
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(HudLayout, OutcomePanelsStayClearOfTheBannerAndTheMediumRectangle) {
    const ScreenCase screens[] = {{"16:9", 1920, 1080},
                                  {"16:9 window", 1280, 720},
                                  {"19.5:9", 2340, 1080},
                                  {"4:3", 1440, 1080}};
    const std::pair<const char*, std::function<void()>> outcomes[] = {
        {"WinPanel", [this] { park(); }},
        {"WaterFall", [this] { meet("Hurdel"); }},
    };
    for (const ScreenCase& screen : screens) {
        for (const auto& [panel, reach] : outcomes) {
            rt.screen() = {screen.width, screen.height};
            openLevel(content::LevelMode::City, 0);
            frames(2);
            reach();
            until([&, name = panel] { return shown(name); });
            // The ad loads and the stars' fly-in (scaled up twentyfold at first) are over.
            step(1.5);
            rt.input().setKey(engine::Key::Space, false);
            const std::vector<engine::Rect> ads = adRects();
            ASSERT_EQ(ads.size(), 2u) << screen.shape << " " << panel;
            std::vector<engine::SceneObject*> parts;
            collect(*object(panel), parts);
            ASSERT_GT(parts.size(), 4u) << screen.shape << " " << panel;
            for (engine::SceneObject* part : parts) {
                const engine::Rect r = part->get<engine::UiRect>()->screenRect();
                for (const engine::Rect& ad : ads)
                    EXPECT_FALSE(overlap(r, ad))
                        << screen.shape << " " << panel << ": " << part->name;
            }
        }
    }
}

}  // namespace
}  // namespace level_test
