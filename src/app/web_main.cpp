// The train-game page's program: the same game as the desktop's, as WebAssembly in a page of
// our own (web/index.html). It makes one runtime and hands it the browser's side of the
// platform: background tasks run at once (there are no threads here; results still reach the
// game through the main-thread executor), prefs in the page's local storage, input in touch
// mode from the canvas's touch events, addresses opened in a new tab, and the frame driven by
// the browser's animation callback through the shared frame step (frame_step.h). Nothing here
// blocks: main() sets up and returns, and each animation frame runs, in this order: the canvas
// sized to its CSS box at the device pixel ratio; input; one frame step; the answer to a quit
// request (a page cannot close itself, so the game goes back to its start panel).
//
// When the page's configuration names an ad network, its ads replace the test network's
// (web_ads.h); while one of its full-screen ads is up the game's sound is off. When it names
// analytics services, the game's events go to them too (web_analytics.h). The game's haptic
// pulses go to the page's vibration on a touch screen. The canvas fills the window, and the
// window's safe area (the strips a notch or rounded corners take, #safe-area's padding in the
// page) is read twice a second and handed to the game's layout (content/safe_area.h).
//
// The spoken lines come after the first frame (web/install.js fetches them and tells the game
// through train_voices): until they are here, or have failed and left chimes in their place, a
// load of a scene that speaks (any but the menu) waits, the frame standing still on the loading
// screen.
//
// A hidden tab gets no animation frames, so the change of focus runs one frame of its own at
// once: a running level pauses before the tab goes quiet. A page turned to portrait (where the
// page's overlay covers the game) counts as out of focus the same way. The functions marked for
// export at the end are the page's test hook (tests tap UI elements by name); the page exposes them
// only when asked to (see web/index.html). One of them turns the page's frame into its floor,
// a clear and the browser's swap and nothing else, for measuring the game's frame against it.
#include <AL/al.h>
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "app/browser_prefs.h"
#include "app/frame_step.h"
#include "app/ui_lookup.h"
#include "app/web_ads.h"
#include "app/web_analytics.h"
#include "app/web_input.h"
#include "content/autopilot.h"
#include "content/game.h"
#include "content/safe_area.h"
#include "content/spoken_objectives.h"
#include "engine/runtime.h"
#include "engine/ui_widgets.h"
#include "services/ads_sdk/ads_sdk.h"
#include "services/haptics/haptics.h"
#include "services/scene_loader/scene_loader.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// Opens an address in a new tab that cannot reach back to the game's page. Only web addresses
// are opened: anything else (a script address above all) is refused with a log line.
EM_JS(void, page_open_tab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener,noreferrer"); });

// A pulse of the phone's vibration, where the browser offers one and the page is played by
// touch: a desktop's browser may have the call but no motor to give it.
EM_JS(void, page_vibrate, (int milliseconds), {
    if (navigator.vibrate && matchMedia("(pointer: coarse)").matches)
        navigator.vibrate(milliseconds);
});

// One strip of the window's safe area in CSS px: 0 top, 1 right, 2 bottom, 3 left.
EM_JS(double, page_safe_inset, (int side), {
    const box = document.getElementById("safe-area");
    if (!box) return 0;
    const style = getComputedStyle(box);
    const sides = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    return parseFloat(sides[side]) || 0;
});

class PageVibration : public haptics::Backend {
  public:
    void vibrate(int milliseconds) override { page_vibrate(milliseconds); }
};

bool isWebAddress(std::string_view address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

struct WebGame {
    engine::Runtime rt;
    app::BrowserPrefs* prefs = nullptr;  // owned by rt's prefs
    std::unique_ptr<app::FrameStep> step;
    std::unique_ptr<app::WebAds> ads;
    std::unique_ptr<app::WebAnalytics> analytics;
    bool adUp = false;
    app::WebInput input;
    double lastTime = -1.0;
    int width = 0, height = 0;
    float pixelRatio = 1.0f;
    bool hidden = false, blurred = false, portrait = false;
    bool bare = false;           // the frame only clears (train_bare)
    bool voicesSettled = false;  // the spoken lines are here, or will not come
    std::uint64_t frames = 0;
    int extraSteps = 0;  // undrawn steps of 1/60 s before each frame's own (test hook)
};

// The page's one game, reached by the browser's callbacks and the test hook.
WebGame* game = nullptr;

void fitCanvas(WebGame& g) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    g.pixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * g.pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * g.pixelRatio)));
    if (width == g.width && height == g.height) return;
    g.width = width;
    g.height = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

void readSafeArea(WebGame& g) {
    const auto strip = [&](int side) {
        return static_cast<float>(page_safe_inset(side)) * g.pixelRatio;
    };
    g.rt.service<content::SafeArea>().setInsets(
        {.left = strip(3), .right = strip(1), .top = strip(0), .bottom = strip(2)});
}

// Whether the game is about to build a scene that speaks while the spoken lines are still on
// their way. The first load (the start-up scene) never waits.
bool waitsForVoices(WebGame& g) {
    if (g.voicesSettled) return false;
    if (g.rt.scenes().loadPending()) return g.rt.scenes().currentIndex() >= 0;
    const auto* loading = g.rt.findService<scene_loader::SceneLoading>();
    return loading && loading->busy() && loading->screen().scene != "MainScean";
}

void onFocusChange(WebGame& g) {
    const bool focused = !g.hidden && !g.blurred && !g.portrait;
    if (focused == g.rt.focused()) return;
    if (!focused) g.input.releaseAll();
    g.step->setFocused(focused);
    if (!focused && !waitsForVoices(g)) {
        g.input.apply(g.rt.input());
        g.step->step(0.0, g.width, g.height, false);
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    game->hidden = e->hidden;
    onFocusChange(*game);
    return EM_FALSE;
}

EM_BOOL onWindowFocus(int type, const EmscriptenFocusEvent*, void*) {
    game->blurred = type == EMSCRIPTEN_EVENT_BLUR;
    onFocusChange(*game);
    return EM_FALSE;
}

// The floor of a frame of the canvas's size: what the browser does for any page that draws.
void bareFrame(WebGame& g) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, g.width, g.height);
    glClearColor(0.08f, 0.1f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

EM_BOOL animationFrame(double time, void*) {
    WebGame& g = *game;
    fitCanvas(g);
    if (g.frames % 30 == 0) readSafeArea(g);
    if (g.bare) {
        bareFrame(g);
        ++g.frames;
        return EM_TRUE;
    }
    if (waitsForVoices(g)) {
        g.lastTime = -1.0;
        return EM_TRUE;
    }
    // As the page's overlay does: portrait is a window at least as tall as it is wide.
    if (const bool portrait = g.height >= g.width; portrait != g.portrait) {
        g.portrait = portrait;
        onFocusChange(g);
    }
    g.input.setViewport(g.pixelRatio, g.height);
    g.input.apply(g.rt.input());
    const double seconds = g.lastTime < 0 ? 1.0 / 60.0 : (time - g.lastTime) / 1000.0;
    g.lastTime = time;
    for (int i = 0; i < g.extraSteps; ++i) g.step->step(1.0 / 60.0, g.width, g.height, false);
    g.step->step(seconds, g.width, g.height);
    ++g.frames;
    g.analytics->update();
    if (const bool adUp = g.ads->update(); adUp != g.adUp) {
        g.adUp = adUp;
        alListenerf(AL_GAIN, adUp || !g.rt.focused() ? 0.0f : 1.0f);
    }
    if (g.rt.app().quit) {
        g.rt.app().quit = false;
        g.rt.log().write("App: a page cannot close itself; back to the start panel");
        g.rt.scenes().load("MainScean");
    }
    return EM_TRUE;
}

}  // namespace

int main() {
    const auto launched = std::chrono::steady_clock::now();
    game = new WebGame;
    WebGame& g = *game;
    g.rt.log().setEcho(true);
    g.rt.setBackground(std::make_unique<engine::InlineTasks>());
    g.rt.input().setMode(engine::InputMode::Touch);
    auto prefs = std::make_unique<app::BrowserPrefs>();
    g.prefs = prefs.get();
    g.rt.prefs().attach(std::move(prefs));

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        g.rt.log().write("Web: this browser offers no WebGL2; the game cannot be shown");
        EM_ASM({ document.body.classList.add("no-webgl"); });
        return 1;
    }
    emscripten_webgl_make_context_current(context);

    content::installServices(g.rt, content::Options{});
    g.rt.service<haptics::Haptics>().setBackend(std::make_unique<PageVibration>());
    g.ads = std::make_unique<app::WebAds>(g.rt);
    g.analytics = std::make_unique<app::WebAnalytics>(g.rt);
    content::addScenes(g.rt);
    g.rt.scenes().load(0);
    g.step = std::make_unique<app::FrameStep>(
        g.rt, app::FrameStepDef{.fontDirectory = std::string(TRAIN_GAME_ASSETS) + "/fonts",
                                .open =
                                    [](std::string_view address) {
                                        if (!isWebAddress(address)) {
                                            game->rt.log().writef(
                                                "Web: {} is not a web address; not opened",
                                                address);
                                            return;
                                        }
                                        page_open_tab(std::string(address).c_str());
                                    },
                                .launched = launched});
    fitCanvas(g);
    g.input.attach(kCanvas, [](float x, float y) { return game->step->offerToAds(x, y); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowFocus);
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
    return 0;
}

// ---- the page's test hook ------------------------------------------------------------------
// Answers are JSON texts, valid until the next call.

namespace {
std::string answer;

float listenerGain() {
    ALfloat gain = 1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// `text` as the inside of a JSON string.
std::string jsonEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<int>(c));
            continue;
        }
        out += c;
    }
    return out;
}
}  // namespace

extern "C" {

// The element at `path` (see ui_lookup.h): its rectangle in CSS pixels from the canvas's top
// left, its text when it shows one (its own, or its first child's, as on a button), and its
// image's colour (red, green, blue, alpha from 0 to 1; null without an image); null when no such
// element is active.
EMSCRIPTEN_KEEPALIVE const char* train_find(const char* path) {
    if (!app::findActive(game->rt, path)) return "null";
    // An active object without a UI rect of its own (a canvas, a group) has an empty one.
    const engine::Rect rect =
        app::screenRectOf(game->rt, path).value_or(engine::Rect{{0, 0}, {0, 0}});
    const float k = 1.0f / game->pixelRatio;
    std::string text;
    std::string colour = "null";
    if (engine::SceneObject* o = app::findActive(game->rt, path)) {
        if (const auto* label = o->get<engine::Text>()) {
            text = label->text;
        } else if (engine::SceneObject* child = o->childCount() ? &o->childAt(0) : nullptr) {
            if (const auto* inner = child->get<engine::Text>()) text = inner->text;
        }
        if (const auto* image = o->get<engine::Image>()) {
            const glm::vec4 c = image->colour;
            colour = fmt::format("[{:.3f},{:.3f},{:.3f},{:.3f}]", c.r, c.g, c.b, c.a);
        }
    }
    answer = fmt::format(
        R"({{"x":{:.1f},"y":{:.1f},"width":{:.1f},"height":{:.1f},"text":"{}","colour":{}}})",
        rect.min.x * k, (static_cast<float>(game->height) - rect.max.y) * k, rect.width() * k,
        rect.height() * k, jsonEscaped(text), colour);
    return answer.c_str();
}

// The close button of the full-screen ad on screen, in CSS pixels; null when there is none (or
// it is not shown yet).
EMSCRIPTEN_KEEPALIVE const char* train_ad_close() {
    auto* ads = game->rt.findService<ads_sdk::AdsSdk>();
    static std::vector<ads_sdk::ViewInfo> views;
    if (!ads) return "null";
    ads->views(views);
    for (const ads_sdk::ViewInfo& v : views) {
        if (!v.fullScreen) continue;
        if (!v.closeButton) return R"({"waiting":true})";
        const float k = 1.0f / game->pixelRatio;
        answer = fmt::format(R"({{"x":{:.1f},"y":{:.1f},"width":{:.1f},"height":{:.1f}}})",
                             v.closeRect.x * k, v.closeRect.y * k, v.closeRect.width * k,
                             v.closeRect.height * k);
        return answer.c_str();
    }
    return "null";
}

// The scene, frames drawn, the real time spent in game steps so far, whether progress reaches
// the browser's storage, whether the game is in view, a stored value, the time scale, and
// whether a full-screen ad of the page's network is up, and the gain of the game's sound.
EMSCRIPTEN_KEEPALIVE const char* train_state(const char* prefKey) {
    answer = fmt::format(
        R"({{"scene":"{}","frames":{},"gameSeconds":{:.6f},"storage":{},"focused":{},"pref":{},)"
        R"("timeScale":{},"adUp":{},"gain":{}}})",
        jsonEscaped(game->rt.scenes().currentName()), game->frames, game->step->gameSeconds(),
        game->prefs->ok() ? "true" : "false", game->rt.focused() ? "true" : "false",
        game->rt.prefs().hasKey(prefKey) ? std::to_string(game->rt.prefs().getInt(prefKey))
                                         : "null",
        game->rt.clock().scale(), game->adUp ? "true" : "false", listenerGain());
    return answer.c_str();
}

// Whether each frame only clears the canvas instead of running the game (the game stands still
// meanwhile, and goes on from where it stood).
EMSCRIPTEN_KEEPALIVE void train_bare(int on) {
    game->bare = on != 0;
    game->lastTime = -1.0;
}

// The page's word on the spoken lines: in the file system (1), or not coming (0). Lines that
// came are read at once, so that the log says whether the game can speak them.
EMSCRIPTEN_KEEPALIVE void train_voices(int arrived) {
    game->voicesSettled = true;
    if (!arrived) {
        game->rt.log().write("Web: the spoken lines did not load; chimes play instead");
        return;
    }
    const bool read =
        !content::packedObjectiveVoices().empty() && !content::packedAnnouncementVoices().empty();
    game->rt.log().write(
        read ? "Web: the spoken lines are here"
             : "Web: the spoken lines came but cannot be read; chimes play instead");
}

// Loads a scene by name, as the game's own loads do (tests go straight to a level with it).
EMSCRIPTEN_KEEPALIVE void train_load(const char* scene) {
    game->rt.scenes().load(scene);
}

// The game's log from line `from` on, one line per line.
EMSCRIPTEN_KEEPALIVE const char* train_log(int from) {
    answer.clear();
    const auto& lines = game->rt.log().lines();
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i)
        answer += lines[i] + "\n";
    return answer.c_str();
}

// Lets the autopilot drive every level from now on (content/autopilot.h), watching the
// full-screen ads to their end as it goes.
EMSCRIPTEN_KEEPALIVE void train_autopilot() {
    if (!game->rt.findService<content::Autopilot>()) game->rt.install<content::Autopilot>(game->rt);
}

// Holds the world's quality at `step` of its ladder (render/world_resolution.h: 0 full size
// and multisampled, the last the smallest), whatever the frame rate; -1 lets the frame rate pick
// it again.
EMSCRIPTEN_KEEPALIVE void train_hold_quality(int step) {
    game->step->renderer().holdWorldQuality(step);
}

// Runs `steps` more game steps of 1/60 s, undrawn, before each animation frame's own: a run
// played faster than real time; 0 is the normal pace.
EMSCRIPTEN_KEEPALIVE void train_fast_forward(int steps) {
    game->extraSteps = std::clamp(steps, 0, 240);
}

}  // extern "C"
