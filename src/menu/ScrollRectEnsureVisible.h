// ScrollRectEnsureVisible: centres a picked entry of a level list in the list's visible window
// and keeps it pulsing. It sits on the scroll view's object; on creation it takes that scroll
// view, its rect and its content, and finds the window: the scene's maskTransform, else the
// rect of the first Mask below the object, else that of the first ClipMask (inactive ones
// count). The first live one of a scene becomes `instance` on its first frame.
//
// Centring: the entry's centre and the window's centre are taken into the scroll view's own
// space; their difference, over the room the content has to move (content size minus view
// size), is taken off the normalized position on each axis that scrolls. Elastic and clamped
// lists keep the result within 0..1; an axis with no room to move keeps its position.
#pragma once

#include <glm/glm.hpp>

#include "engine/runtime.h"
#include "engine/ui.h"

namespace game {

class ScrollRectEnsureVisible : public engine::Behaviour {
  public:
    inline static engine::Ref<ScrollRectEnsureVisible> instance;

    engine::Ref<engine::UiRect> maskTransform;  // the visible window
    engine::Ref<engine::UiRect> anim;           // the entry centred last; it keeps pulsing

    void onCreate() override;
    void onFirstFrame() override;

    void CenterOnItem(engine::UiRect& target);
    // The world position of the centre of `target`'s rectangle.
    glm::vec3 GetWidgetWorldPoint(const engine::UiRect& target) const;
    // A world point in `target`'s local space (origin at its pivot).
    glm::vec3 GetWorldPointInWidget(const engine::UiRect& target, glm::vec3 worldPoint) const;
    void Reset();

    // The normalized position that brings `item` onto `window` (both points in the scroll
    // view's space), from `current`, for content and view of those sizes.
    static glm::vec2 centredPosition(glm::vec2 current, glm::vec2 item, glm::vec2 window,
                                     glm::vec2 contentSize, glm::vec2 viewSize, bool horizontal,
                                     bool vertical, bool clamp);

  private:
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::UiRect> mScrollTransform;
    engine::Ref<engine::UiRect> mContent;
};

}  // namespace game
