// The browser's event callbacks and their hand-over to the engine's input.
#include "app/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

namespace app {

std::optional<engine::Key> keyFromCode(const char* code) {
    using engine::Key;
    // The tests run left to right, so a code that ends early fails before anything past its end is
    // read. "KeyW" gives 'W' - 'A' = 22, the 22nd key after Key::A, which needs the engine's
    // letter keys to be consecutive and in order.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    static constexpr std::pair<const char*, Key> named[] = {
        {"Space", Key::Space},          {"Escape", Key::Escape},       {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},    {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},       {"ArrowRight", Key::Right},    {"AltLeft", Key::LeftAlt},
        {"ControlLeft", Key::LeftCtrl}, {"ShiftLeft", Key::LeftShift}, {"Tab", Key::Tab},
    };
    for (const auto& [name, key] : named)
        if (std::strcmp(code, name) == 0) return key;
    // Callers treat an empty result as a key the game does not read.
    return std::nullopt;
}

namespace {

WebInput* self(void* user) {
    return static_cast<WebInput*>(user);
}

EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? 0
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? 2
                                                          : 3;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists fingers that did not change as well; passing those on would repeat a
        // press or lift a finger that is still down.
        if (!t.isChanged) continue;
        self(user)->onTouch(static_cast<int>(t.identifier),
                            {static_cast<float>(t.targetX), static_cast<float>(t.targetY)}, kind);
    }
    // Returning true is what prevents the browser's default action for the touch.
    return EM_TRUE;
}

EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* e, void* user) {
    const glm::vec2 at{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        self(user)->onMouseMove(at);
    else
        self(user)->onMouseButton(e->button == 0   ? 0
                                  : e->button == 1 ? 2
                                                   : 1,
                                  type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
    return EM_TRUE;
}

EM_BOOL wheelEvent(int, const EmscriptenWheelEvent* e, void* user) {
    // Lines or pixels, the wheel's notches are what counts: one step per event, its direction
    // that of the engine (up is positive).
    const auto sign = [](double v) { return v > 0 ? -1.0f : v < 0 ? 1.0f : 0.0f; };
    // The browser's deltaY is positive when scrolling down, so the sign is turned: 120 becomes -1
    // and -3 becomes 1, whatever the size.
    self(user)->onWheel({sign(e->deltaX), sign(e->deltaY)});
    return EM_TRUE;
}

EM_BOOL keyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // A held key sends repeated keydown events; they stop here, so the game gets a single press.
    if (e->repeat) return EM_TRUE;
    const auto key = keyFromCode(e->code);
    if (!key) return EM_FALSE;  // the browser keeps keys the game does not read
    self(user)->onKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

}  // namespace

void WebInput::attach(const char* selector, AdHook offerToAds) {
    // Stored before the callbacks are installed, so that the first press can already be offered to
    // an ad.
    offerToAds_ = std::move(offerToAds);
    emscripten_set_touchstart_callback(selector, this, EM_TRUE, touchEvent);
    emscripten_set_touchmove_callback(selector, this, EM_TRUE, touchEvent);
    emscripten_set_touchend_callback(selector, this, EM_TRUE, touchEvent);
    emscripten_set_touchcancel_callback(selector, this, EM_TRUE, touchEvent);
    emscripten_set_mousedown_callback(selector, this, EM_TRUE, mouseEvent);
    emscripten_set_mousemove_callback(selector, this, EM_TRUE, mouseEvent);
    // Released outside the canvas still counts.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouseEvent);
    emscripten_set_wheel_callback(selector, this, EM_TRUE, wheelEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, keyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, keyEvent);
}

// Events are converted as they arrive, with the values last set here, so this must be called again
// whenever the canvas changes size or scale.
void WebInput::setViewport(float pixelsPerUnit, int framebufferHeight) {
    scale_ = pixelsPerUnit;
    height_ = framebufferHeight;
}

glm::vec2 WebInput::toFramebuffer(glm::vec2 css) const {
    // Scales first, then flips y. With a scale of 2 and a height of 1000, the CSS point (10, 30)
    // becomes (20, 940).
    return {css.x * scale_, static_cast<float>(height_) - css.y * scale_};
}

void WebInput::onTouch(int id, glm::vec2 css, int kind) {
    const glm::vec2 at = toFramebuffer(css);
    const auto swallowed = std::find(swallowed_.begin(), swallowed_.end(), id);
    if (kind == 0) {
        // The hook counts y from the top, so it gets the scaled position without the flip.
        if (offerToAds_ && offerToAds_(css.x * scale_, css.y * scale_)) {
            // An id is listed at most once, so the single erase at its lift removes it fully.
            if (swallowed == swallowed_.end()) swallowed_.push_back(id);
            return;
        }
        // Browsers may reuse ids. A mark left from an earlier press would withhold this finger's
        // moves and its lift from the game, so it is dropped.
        if (swallowed != swallowed_.end()) swallowed_.erase(swallowed);
        fingers_.down(id, at);
        return;
    }
    if (swallowed != swallowed_.end()) {
        // A lift or a cancel frees the id; a move keeps it withheld, so the game sees no part of a
        // press that went to an ad.
        if (kind >= 2) swallowed_.erase(swallowed);
        return;
    }
    if (kind == 1)
        fingers_.move(id, at);
    else
        fingers_.up(id, at, kind == 3);
}

void WebInput::onMouseButton(int button, bool down, glm::vec2 css) {
    // Recorded before the ad checks, so the pointer's position stays current even when the click
    // is withheld.
    mouse_ = css;
    if (button == 0 && down && offerToAds_ && offerToAds_(css.x * scale_, css.y * scale_)) {
        mouseSwallowed_ = true;
        return;
    }
    // The release that belongs to a withheld press is withheld too; otherwise the game would get a
    // release with no press before it.
    if (button == 0 && !down && mouseSwallowed_) {
        mouseSwallowed_ = false;
        return;
    }
    queue_.buttons.push_back({button, down});
    // Other buttons are reported as buttons only; the left one also acts as a finger.
    if (button != 0) return;
    if (down)
        fingers_.down(kMouseFinger, toFramebuffer(css));
    else
        fingers_.up(kMouseFinger, toFramebuffer(css));
}

void WebInput::onMouseMove(glm::vec2 css) {
    mouse_ = css;
    fingers_.move(kMouseFinger, toFramebuffer(css));
}

void WebInput::onKey(const char* code, bool down) {
    if (auto key = keyFromCode(code)) {
        queue_.keys.push_back({*key, down});
        // Removing the key before adding it keeps it in `held_` at most once, and on a release
        // this is all that is needed.
        std::erase(held_, *key);
        if (down) held_.push_back(*key);
    }
}

void WebInput::releaseAll() {
    // The releases are queued, not applied: the engine sees them at the next apply(), which the
    // caller has to run if the game must know before it goes quiet.
    for (engine::Key key : held_) queue_.keys.push_back({key, false});
    held_.clear();
    // Queued whether or not the left button is down, as its state is not kept here.
    queue_.buttons.push_back({0, false});
    fingers_.cancelAll();
}

void WebInput::apply(engine::Input& input) {
    input.moveMouse(toFramebuffer(mouse_));
    // The movement since the last apply() is a difference, so it needs the scale but not the
    // height. With a scale of 2, a CSS move of (3, 5) is passed on as (6, -10), y now counting
    // upwards.
    const glm::vec2 moved = (mouse_ - lastMouse_) * scale_;
    input.addMouseAxes({moved.x, -moved.y});
    lastMouse_ = mouse_;
    input.addScroll(scroll_);
    // Wheel steps add up between frames; without this reset they would be fed in again every
    // frame.
    scroll_ = {0.0f, 0.0f};
    queue_.applyTo(input);
    // take() moves the touches on by one frame, so apply() should run once for each frame; a
    // second call could use up a Began the game had not seen.
    input.setTouches(fingers_.take());
}

}  // namespace app
