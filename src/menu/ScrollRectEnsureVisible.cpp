// The centring arithmetic and the window search. Points go through the rects' exact placement
// (UiRect::geometry), which also holds for entries anchored away from their parent's pivot, as
// the rows of a list are.
#include "menu/ScrollRectEnsureVisible.h"

#include <algorithm>

#include "engine/tweens.h"

namespace game {

// Scrolls a list so that a chosen entry lands in the middle of its window, then sets the entry
// pulsing. Creation caches the scroll view, its rect and content, and Reset() finds the window if
// the scene set none. CenterOnItem() brings the entry's and the window's centres into one space
// and passes them to centredPosition(), which is pure arithmetic on its arguments. The entry is
// left in anim, through which MissionSelect later stops the pulse.
void ScrollRectEnsureVisible::onCreate() {
    mScrollRect = object().get<engine::ScrollView>();
    mScrollTransform = object().get<engine::UiRect>();
    if (mScrollRect) mContent = mScrollRect->content;
    Reset();
}

void ScrollRectEnsureVisible::onFirstFrame() {
    if (!instance) instance = this;
}

void ScrollRectEnsureVisible::Reset() {
    // A window that is already set wins, so calling Reset() again does not replace it.
    if (maskTransform) return;
    if (auto* mask = object().getInChildren<engine::Mask>(true)) {
        maskTransform = mask->object().get<engine::UiRect>();
    } else if (auto* clip = object().getInChildren<engine::ClipMask>(true)) {
        maskTransform = clip->object().get<engine::UiRect>();
    }
}

glm::vec3 ScrollRectEnsureVisible::GetWidgetWorldPoint(const engine::UiRect& target) const {
    return target.worldCenter();
}

glm::vec3 ScrollRectEnsureVisible::GetWorldPointInWidget(const engine::UiRect& target,
                                                         glm::vec3 worldPoint) const {
    glm::vec2 local{0.0f};
    target.geometry().toWorld.unapply(glm::vec2(worldPoint), local);
    // The rect's transform works in two dimensions; the world z is passed through unchanged.
    return {local, worldPoint.z};
}

// Worked on one axis: content 1000 and view 600 leave 400 of room. With the item at 100, the
// window at 0 and the current position 0.5, the difference is -100 and the result 0.5 + 100/400 =
// 0.75. An item at 300 would give 1.25, which clamping brings back to 1.
glm::vec2 ScrollRectEnsureVisible::centredPosition(glm::vec2 current, glm::vec2 item,
                                                   glm::vec2 window, glm::vec2 contentSize,
                                                   glm::vec2 viewSize, bool horizontal,
                                                   bool vertical, bool clamp) {
    const glm::vec2 difference{horizontal ? window.x - item.x : 0.0f,
                               vertical ? window.y - item.y : 0.0f};
    const glm::vec2 room = contentSize - viewSize;
    glm::vec2 next = current;
    // Content exactly as large as the view leaves zero room, and the test avoids dividing by it.
    if (horizontal && room.x != 0.0f) next.x = current.x - difference.x / room.x;
    if (vertical && room.y != 0.0f) next.y = current.y - difference.y / room.y;
    if (clamp) next = glm::clamp(next, glm::vec2(0.0f), glm::vec2(1.0f));
    return next;
}

void ScrollRectEnsureVisible::CenterOnItem(engine::UiRect& target) {
    if (!mScrollRect || !mScrollTransform || !mContent) return;
    if (!maskTransform) {
        runtime().log().write(
            "ScrollRectEnsureVisible: no window rectangle; the list is not centred");
    } else {
        // Both centres are taken into the scroll view's space, because the difference is divided
        // by sizes measured in rect units; world points would bring in the canvas scale.
        const glm::vec2 item =
            GetWorldPointInWidget(*mScrollTransform, GetWidgetWorldPoint(target));
        const glm::vec2 window =
            GetWorldPointInWidget(*mScrollTransform, GetWidgetWorldPoint(*maskTransform));
        const bool clamp = mScrollRect->movement != engine::ScrollMovement::Unrestricted;
        mScrollRect->setNormalizedPosition(centredPosition(
            mScrollRect->normalizedPosition(), item, window, mContent->rectSize(),
            mScrollTransform->rectSize(), mScrollRect->horizontal, mScrollRect->vertical, clamp));
    }
    // Runs even when no window was found, so the pick is still marked. The loop has no end of its
    // own: the tween swings to 1.17 and back until it is killed.
    runtime().tweens().scale(target.transform(), 1.17f, 0.8f).loops(-1, engine::Loop::Yoyo);
    anim = &target;
}

}  // namespace game
