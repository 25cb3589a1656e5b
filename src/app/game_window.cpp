// The window, its GL context and the play loop.
#include "app/game_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/desktop_input.h"
#include "app/script.h"
#include "app/sound.h"
#include "app/system_opener.h"
#include "engine/runtime.h"
#include "engine/ui_rect.h"
#include "render/frame_builder.h"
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

// Runs a screenshot script one frame at a time: before each frame it says what to feed.
class ScriptRunner {
public:
    ScriptRunner(engine::Runtime& rt, std::vector<ScriptCommand> commands)
        : rt_(rt), commands_(std::move(commands)) {}

    bool done() const { return next_ >= commands_.size() && !pendingRelease_ && keyLeft_ <= 0; }
    bool quit() const { return quit_; }
    bool measuring() const { return measureLeft_ > 0.0; }
    // The frame length to use: fixed while waiting, real while measuring.
    double frameSeconds(double real) const { return measuring() ? real : 1.0 / 60.0; }
    // A screenshot to take after this frame's drawing, if any.
    std::string takeShot() { return std::exchange(shot_, {}); }

    // Feeds the input of the coming frame through `input`'s callbacks (so the same path as a
    // player's mouse is used, ads first).
    void beforeFrame(DesktopInput& input, glm::vec2 pixelsPerUnit, int framebufferHeight) {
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
        while (next_ < commands_.size()) {
            const ScriptCommand& c = commands_[next_++];
            switch (c.kind) {
                case ScriptCommand::Kind::Wait:
                    waitLeft_ = c.seconds;
                    if (waitLeft_ > 0) return;
                    break;
                case ScriptCommand::Kind::Click: {
                    const engine::CanvasFit fit = engine::fitCanvas(rt_.screen().width, rt_.screen().height);
                    const glm::vec2 screen = fit.worldToScreen(c.point - engine::kCanvasReferenceSize * 0.5f);
                    clickAt(input, screen, pixelsPerUnit, framebufferHeight);
                    return;
                }
                case ScriptCommand::Kind::Press: {
                    const engine::UiRect* rect = findRect(c.text);
                    if (!rect) {
                        rt_.log().writef("Script: no active UI object named \"{}\" to press", c.text);
                        break;
                    }
                    clickAt(input, rect->screenRect().center(), pixelsPerUnit, framebufferHeight);
                    return;
                }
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
                    return;
                case ScriptCommand::Kind::Quit:
                    quit_ = true;
                    return;
            }
        }
    }

    // Counts the frame that ran.
    void afterFrame(double seconds, int drawCalls) {
        if (measuring()) {
            measureLeft_ -= seconds;
            ++measureFrames_;
            measureTime_ += seconds;
            measureCalls_ = std::max(measureCalls_, drawCalls);
            if (measureLeft_ <= 0.0) {
                rt_.log().writef("Measure {}: {:.1f} frames per second, at most {} draw calls per frame",
                                 measureLabel_, measureFrames_ / measureTime_, measureCalls_);
                measureFrames_ = 0;
                measureTime_ = 0.0;
                measureCalls_ = 0;
            }
        } else if (waitLeft_ > 0) {
            waitLeft_ -= seconds;
        }
    }

private:
    static int glfwKeyOf(engine::Key key) {
        for (int k = GLFW_KEY_SPACE; k <= GLFW_KEY_LAST; ++k)
            if (keyFromGlfw(k) == key) return k;
        return GLFW_KEY_UNKNOWN;
    }
    void clickAt(DesktopInput& input, glm::vec2 screen, glm::vec2 pixelsPerUnit, int framebufferHeight) {
        input.onCursor({screen.x / pixelsPerUnit.x, (framebufferHeight - screen.y) / pixelsPerUnit.y});
        input.onButton(0, true);
        pendingRelease_ = true;
    }
    const engine::UiRect* findRect(const std::string& name) const {
        const engine::UiRect* found = nullptr;
        rt_.forEachObject([&](engine::SceneObject& o) {
            if (found || o.name != name || !o.activeInHierarchy()) return;
            if (auto* rect = o.get<engine::UiRect>(); rect && rect->enabled()) found = rect;
        });
        return found;
    }

    engine::Runtime& rt_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    double waitLeft_ = 0.0, keyLeft_ = 0.0, measureLeft_ = 0.0, measureTime_ = 0.0;
    engine::Key heldKey_ = engine::Key::Space;
    bool pendingRelease_ = false, quit_ = false;
    std::string shot_, measureLabel_;
    int measureFrames_ = 0, measureCalls_ = 0;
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
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        rt.log().write("No OpenGL ES 3.0 window could be opened: the game runs headless");
        return std::nullopt;
    }
    glfwMakeContextCurrent(window);
    // Scripts run as fast as the machine draws; a player gets vsync.
    glfwSwapInterval(script ? 0 : 1);

    {
        render::Renderer renderer(rt.log(), options.fontDirectory);
        render::FrameBuilder builder;
        render::WorldScene world;
        render::UiBatch ui;
        DesktopInput input;
        input.attach(window);
        Sound sound(rt.log());
        SystemOpener opener(rt.log());
        std::size_t addressesOpened = 0;
        std::uint64_t loadsSeen = rt.scenes().loadCount();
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
            rt.screen() = {fbWidth, fbHeight};
            const glm::vec2 pixelsPerUnit{static_cast<float>(fbWidth) / std::max(winWidth, 1),
                                          static_cast<float>(fbHeight) / std::max(winHeight, 1)};
            if (script) script->beforeFrame(input, pixelsPerUnit, fbHeight);
            // An ad on screen sees a click before the game does.
            if (input.pendingLeftPress())
                if (auto* ads = rt.findService<ads_sdk::AdsSdk>()) {
                    const glm::vec2 at = input.cursorTopLeft();
                    if (ads->click(at.x, at.y)) input.swallowLeftPress();
                }
            input.apply(rt.input(), fbHeight, pixelsPerUnit);

            const auto now = Clock::now();
            double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            if (script) seconds = script->frameSeconds(seconds);
            rt.frame(static_cast<float>(seconds));

            auto& addresses = rt.app().openedAddresses;
            for (; addressesOpened < addresses.size(); ++addressesOpened) opener.open(addresses[addressesOpened]);
            opener.reap();
            sound.update(rt);

            if (rt.scenes().loadCount() != loadsSeen) {
                loadsSeen = rt.scenes().loadCount();
                renderer.releaseUnusedMeshes();
            }
            builder.build(rt, renderer.fonts(), world, ui);
            renderer.draw(world, ui, fbWidth, fbHeight);
            if (script) {
                if (std::string shot = script->takeShot(); !shot.empty()) {
                    glFinish();
                    if (renderer.writePng(shot, fbWidth, fbHeight)) rt.log().writef("Screenshot {}", shot);
                }
                script->afterFrame(seconds, renderer.stats().drawCalls);
                if (script->done()) break;
            }
            glfwSwapBuffers(window);
            // Without vsync (some drivers ignore it) the frame-rate hint caps the loop.
            if (!script) {
                const int fps = rt.app().targetFrameRate > 0 ? rt.app().targetFrameRate : 60;
                const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                if (Clock::now() < due) std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
            }
        }
    }
    glfwDestroyWindow(window);
    return 0;
}

}  // namespace app
