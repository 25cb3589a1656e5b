// The window, its GL context and the play loop.
#include "app/game_window.h"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/desktop_input.h"
#include "app/frame_step.h"
#include "app/script.h"
#include "app/system_opener.h"
#include "app/ui_lookup.h"
#include "content/autopilot.h"
#include "engine/runtime.h"
#include "engine/ui_rect.h"
#include "render/renderer.h"
#include "services/ads_sdk/ads_sdk.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

struct GlfwLibrary {
    bool ok = glfwInit() == GLFW_TRUE;
    ~GlfwLibrary() {
        if (ok) glfwTerminate();
    }
};

// Runs a screenshot script one frame at a time: before each frame it says what to feed. Every
// frame of a script is 1/60 s of game time; only the frames that matter are drawn (a shot, a
// measure, and one in eight so that a watcher sees the play), since drawing in software GL
// costs far more than the game itself.
class ScriptRunner {
  public:
    ScriptRunner(engine::Runtime& rt, std::vector<ScriptCommand> commands)
        : rt_(rt), commands_(std::move(commands)) {}

    bool done() const {
        return next_ >= commands_.size() && !pendingRelease_ && keyLeft_ <= 0 && !waiting_;
    }
    bool quit() const { return quit_; }
    bool measuring() const { return measureLeft_ > 0.0 || bare(); }
    // A bare measure is under way: the frame only clears the window and swaps.
    bool bare() const { return bareLeft_ > 0.0; }
    // The renderer whose passes a measure may time.
    void attach(render::Renderer& renderer) { renderer_ = &renderer; }
    // The frame length to use: fixed while waiting, real while measuring.
    double frameSeconds(double real) const { return measuring() ? real : 1.0 / 60.0; }
    bool drawThisFrame() const { return measuring() || !shot_.empty() || frames_ % 8 == 0; }
    // A screenshot to take after this frame's drawing, if any.
    std::string takeShot() { return std::exchange(shot_, {}); }

    // Feeds the input of the coming frame through `input`'s callbacks (so the same path as a
    // player's mouse is used, ads first).
    void beforeFrame(DesktopInput& input, glm::vec2 pixelsPerUnit, int framebufferHeight) {
        ++frames_;
        if (pendingRelease_) {
            input.onButton(0, false);
            pendingRelease_ = false;
            return;
        }
        if (keyLeft_ > 0) {
            keyLeft_ -= 1.0 / 60.0;
            if (keyLeft_ <= 1e-9) input.onKey(glfwKeyOf(heldKey_), false);
            return;
        }
        if (waitLeft_ > 1e-9 || measuring()) return;
        if (waiting_) {
            waitUntil(*waiting_, input, pixelsPerUnit, framebufferHeight);
            return;
        }
        while (next_ < commands_.size()) {
            const ScriptCommand& c = commands_[next_++];
            switch (c.kind) {
                case ScriptCommand::Kind::Wait:
                    waitLeft_ = c.seconds;
                    if (waitLeft_ > 0) return;
                    break;
                case ScriptCommand::Kind::Click: {
                    const engine::CanvasFit fit =
                        engine::fitCanvas(rt_.screen().width, rt_.screen().height);
                    const glm::vec2 screen =
                        fit.worldToScreen(c.point - engine::kCanvasReferenceSize * 0.5f);
                    clickAt(input, screen, pixelsPerUnit, framebufferHeight);
                    return;
                }
                case ScriptCommand::Kind::Press:
                case ScriptCommand::Kind::CloseAd:
                case ScriptCommand::Kind::WaitFor:
                    waiting_ = &c;
                    timeLeft_ = c.seconds;
                    closedAd_ = false;
                    waitUntil(c, input, pixelsPerUnit, framebufferHeight);
                    return;
                case ScriptCommand::Kind::Load:
                    rt_.scenes().load(c.text);
                    return;
                case ScriptCommand::Kind::Autopilot:
                    if (!rt_.findService<content::Autopilot>())
                        rt_.install<content::Autopilot>(
                            rt_, content::AutopilotSettings{.watchAds = false});
                    break;
                case ScriptCommand::Kind::Key:
                    input.onKey(glfwKeyOf(c.key), true);
                    heldKey_ = c.key;
                    keyLeft_ = std::max(c.seconds, 1.0 / 60.0);
                    return;
                case ScriptCommand::Kind::Shot:
                    shot_ = c.text;
                    return;
                case ScriptCommand::Kind::Measure:
                    measureLeft_ = c.seconds;
                    measureLabel_ = c.text;
                    processorStart_ = std::clock();
                    if (renderer_) renderer_->setPassTiming(c.passes);
                    timingPasses_ = c.passes && renderer_;
                    return;
                case ScriptCommand::Kind::MeasureBare:
                    bareLeft_ = c.seconds;
                    processorStart_ = std::clock();
                    return;
                case ScriptCommand::Kind::Quality:
                    if (renderer_) renderer_->holdWorldQuality(c.step);
                    break;
                case ScriptCommand::Kind::Quit:
                    quit_ = true;
                    return;
            }
        }
    }

    // Counts the frame that ran; `drawCalls` and `triangles` are those of the frame drawn last.
    void afterFrame(double seconds, int drawCalls, int triangles) {
        if (bare()) {
            bareLeft_ -= seconds;
            ++measureFrames_;
            measureTime_ += seconds;
            if (bareLeft_ <= 0.0) {
                rt_.log().writef(
                    "Measure bare: {:.1f} frames per second, {:.2f} ms a frame, {:.2f} ms of "
                    "processor time",
                    measureFrames_ / measureTime_, 1000.0 * measureTime_ / measureFrames_,
                    processorMs());
                measureFrames_ = 0;
                measureTime_ = 0.0;
            }
        } else if (measuring()) {
            measureLeft_ -= seconds;
            ++measureFrames_;
            measureTime_ += seconds;
            measureCalls_ = std::max(measureCalls_, drawCalls);
            measureTriangles_ = std::max(measureTriangles_, triangles);
            if (measureLeft_ <= 0.0) {
                rt_.log().writef(
                    "Measure {}: {:.1f} frames per second, at most {} draw calls and {} triangles "
                    "per frame, {:.2f} ms of processor time",
                    measureLabel_, measureFrames_ / measureTime_, measureCalls_, measureTriangles_,
                    processorMs());
                if (timingPasses_) logPasses();
                measureFrames_ = 0;
                measureTime_ = 0.0;
                measureCalls_ = 0;
                measureTriangles_ = 0;
            }
        } else if (waitLeft_ > 0) {
            waitLeft_ -= seconds;
        }
    }

  private:
    // The processor time of every thread of the program (the GL driver's too) per frame since
    // the measure began: what the frame costs, steadier than its length when other work shares
    // the processor.
    double processorMs() const {
        return 1000.0 * static_cast<double>(std::clock() - processorStart_) / CLOCKS_PER_SEC /
               std::max(measureFrames_, 1);
    }
    // The milliseconds each pass took in a frame of the measure just ended, and what the
    // frame spent beyond them (the game's step, building the frame, the swap).
    void logPasses() {
        const render::PassTimes& times = renderer_->passTimes();
        std::string line = fmt::format("Measure {} passes:", measureLabel_);
        double drawn = 0.0;
        for (int p = 0; p < render::kPassCount; ++p) {
            const double ms = 1000.0 * times.seconds[p] / std::max(times.frames, 1);
            const double processor = 1000.0 * times.processorSeconds[p] / std::max(times.frames, 1);
            line += fmt::format(" {} {:.2f} ms ({:.1f} ms processor),", render::kPassNames[p], ms,
                                processor);
            drawn += ms;
        }
        line += fmt::format(" the rest {:.2f} ms", 1000.0 * measureTime_ / measureFrames_ - drawn);
        rt_.log().write(line);
        renderer_->setPassTiming(false);
        timingPasses_ = false;
    }

    // One frame of a command that waits for something to be on screen.
    void waitUntil(const ScriptCommand& c, DesktopInput& input, glm::vec2 pixelsPerUnit,
                   int framebufferHeight) {
        bool finished = false;
        switch (c.kind) {
            case ScriptCommand::Kind::Press:
                if (const engine::UiRect* rect = findRect(c.text)) {
                    rt_.log().writef("Script: pressing {}", c.text);
                    clickAt(input, rect->screenRect().center(), pixelsPerUnit, framebufferHeight);
                    finished = true;
                }
                break;
            case ScriptCommand::Kind::CloseAd:
                finished = closeAd(input, pixelsPerUnit, framebufferHeight);
                break;
            default:
                // A player waiting for a panel closes the ads that come up before it.
                closeAd(input, pixelsPerUnit, framebufferHeight);
                finished = findActive(rt_, c.text) != nullptr;
                break;
        }
        timeLeft_ -= 1.0 / 60.0;
        if (!finished && timeLeft_ <= 0.0) {
            switch (c.kind) {
                case ScriptCommand::Kind::Press:
                    rt_.log().writef("Script: no active UI object named \"{}\" to press", c.text);
                    break;
                case ScriptCommand::Kind::CloseAd:
                    if (!closedAd_) rt_.log().write("Script: no full-screen ad came up to close");
                    break;
                default:
                    rt_.log().writef("Script: \"{}\" did not come up in {} s", c.text, c.seconds);
                    break;
            }
            finished = true;
        }
        if (finished) waiting_ = nullptr;
    }

    // Clicks the close button of the full-screen ad on screen once it is shown; true when no
    // such ad is left after one was closed.
    bool closeAd(DesktopInput& input, glm::vec2 pixelsPerUnit, int framebufferHeight) {
        auto* ads = rt_.findService<ads_sdk::AdsSdk>();
        if (!ads) return true;
        ads->views(views_);
        const auto screen = std::find_if(views_.begin(), views_.end(),
                                         [](const ads_sdk::ViewInfo& v) { return v.fullScreen; });
        if (screen == views_.end()) return closedAd_;
        if (!screen->closeButton) return false;
        // The SDK's rectangles are in pixels from the top left; the cursor path wants them from
        // the bottom left, as UI rectangles are.
        const ads_sdk::Rect& close = screen->closeRect;
        const glm::vec2 centre{close.x + close.width * 0.5f,
                               framebufferHeight - (close.y + close.height * 0.5f)};
        rt_.log().write("Script: closing the full-screen ad");
        clickAt(input, centre, pixelsPerUnit, framebufferHeight);
        closedAd_ = true;
        return false;
    }

    static int glfwKeyOf(engine::Key key) {
        for (int k = GLFW_KEY_SPACE; k <= GLFW_KEY_LAST; ++k)
            if (keyFromGlfw(k) == key) return k;
        return GLFW_KEY_UNKNOWN;
    }
    void clickAt(DesktopInput& input, glm::vec2 screen, glm::vec2 pixelsPerUnit,
                 int framebufferHeight) {
        input.onCursor(
            {screen.x / pixelsPerUnit.x, (framebufferHeight - screen.y) / pixelsPerUnit.y});
        input.onButton(0, true);
        pendingRelease_ = true;
    }
    const engine::UiRect* findRect(std::string_view path) const {
        engine::SceneObject* o = findActive(rt_, path);
        const engine::UiRect* rect = o ? o->get<engine::UiRect>() : nullptr;
        return rect && rect->enabled() ? rect : nullptr;
    }

    engine::Runtime& rt_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    const ScriptCommand* waiting_ = nullptr;  // a press, closead or waitfor still under way
    double waitLeft_ = 0.0, keyLeft_ = 0.0, measureLeft_ = 0.0, measureTime_ = 0.0, timeLeft_ = 0.0;
    double bareLeft_ = 0.0;
    render::Renderer* renderer_ = nullptr;
    bool timingPasses_ = false;
    engine::Key heldKey_ = engine::Key::Space;
    bool pendingRelease_ = false, quit_ = false, closedAd_ = false;
    std::string shot_, measureLabel_;
    std::clock_t processorStart_ = 0;
    int measureFrames_ = 0, measureCalls_ = 0, measureTriangles_ = 0;
    std::uint64_t frames_ = 0;
    std::vector<ads_sdk::ViewInfo> views_;
};

std::optional<std::vector<ScriptCommand>> loadScript(engine::Runtime& rt, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        rt.log().writef("Script: {} cannot be read", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = parseScript(text.str());
    if (!parsed.error.empty()) {
        rt.log().writef("Script: {} {}", path, parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.commands);
}

}  // namespace

bool hasDisplay() {
    return GlfwLibrary{}.ok;
}

std::optional<int> playInWindow(engine::Runtime& rt, const WindowOptions& options) {
    std::optional<ScriptRunner> script;
    if (!options.scriptPath.empty()) {
        auto commands = loadScript(rt, options.scriptPath);
        if (!commands) return 2;
        script.emplace(rt, std::move(*commands));
    }

    GlfwLibrary glfw;
    if (!glfw.ok) {
        rt.log().write("No display: the game runs headless");
        return std::nullopt;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // The platform's own context API first: on X11 that is GLX, whose software path hands a
    // frame to the server through shared memory, where EGL's writes it down the socket (a
    // quarter of a 1080p frame's time in software GL). EGL where the native API has no ES 3.0.
    GLFWwindow* window = nullptr;
    for (const int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr,
                                  nullptr);
        if (window) break;
    }
    if (!window) {
        rt.log().write("No OpenGL ES 3.0 window could be opened: the game runs headless");
        return std::nullopt;
    }
    glfwMakeContextCurrent(window);
    // Scripts run as fast as the machine draws; a player gets vsync.
    glfwSwapInterval(script ? 0 : 1);

    {
        SystemOpener opener(rt.log());
        FrameStep step(
            rt, FrameStepDef{.fontDirectory = options.fontDirectory,
                             .open = [&opener](std::string_view address) { opener.open(address); },
                             .launched = options.launched,
                             .capture = options.wavPath.empty()
                                            ? std::nullopt
                                            : std::optional(Sound::Capture{options.wavPath})});
        // A script's frames run free; a player's are paced by vsync or the frame-rate cap.
        step.renderer().setFramesPaced(!script);
        if (script) script->attach(step.renderer());
        DesktopInput input;
        input.attach(window);
        auto last = Clock::now();

        while (!glfwWindowShouldClose(window) && !rt.app().quit && !(script && script->quit())) {
            glfwPollEvents();
            int fbWidth = 0, fbHeight = 0, winWidth = 0, winHeight = 0;
            glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
            glfwGetWindowSize(window, &winWidth, &winHeight);
            if (fbWidth <= 0 || fbHeight <= 0) {  // minimised: nothing to draw, keep time still
                glfwWaitEventsTimeout(0.1);
                last = Clock::now();
                continue;
            }
            // A scripted run plays on whether or not the window has the focus.
            if (!script) step.setFocused(input.focused());
            const glm::vec2 pixelsPerUnit{static_cast<float>(fbWidth) / std::max(winWidth, 1),
                                          static_cast<float>(fbHeight) / std::max(winHeight, 1)};
            if (script) script->beforeFrame(input, pixelsPerUnit, fbHeight);
            // An ad on screen sees a click before the game does.
            if (input.pendingLeftPress()) {
                const glm::vec2 at = input.cursorTopLeft();
                if (step.offerToAds(at.x, at.y)) input.swallowLeftPress();
            }
            input.apply(rt.input(), fbHeight, pixelsPerUnit);

            const auto now = Clock::now();
            double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            if (script) seconds = script->frameSeconds(seconds);
            if (script && script->bare()) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, fbWidth, fbHeight);
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glfwSwapBuffers(window);
                script->afterFrame(seconds, 0, 0);
                continue;
            }
            const bool drawn = !script || script->drawThisFrame();
            step.step(seconds, fbWidth, fbHeight, drawn);
            opener.reap();

            if (script) {
                if (std::string shot = script->takeShot(); !shot.empty()) {
                    glFinish();
                    if (step.renderer().writePng(shot, fbWidth, fbHeight))
                        rt.log().writef("Screenshot {}", shot);
                }
                script->afterFrame(seconds, step.renderer().stats().drawCalls,
                                   step.renderer().stats().triangles);
                if (script->done()) break;
            }
            if (drawn) glfwSwapBuffers(window);
            // Without vsync (some drivers ignore it) the frame-rate hint caps the loop.
            if (!script) {
                const int fps = rt.app().targetFrameRate > 0 ? rt.app().targetFrameRate : 60;
                const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / fps));
                if (Clock::now() < due)
                    std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
            }
        }
    }
    glfwDestroyWindow(window);
    return 0;
}

}  // namespace app
