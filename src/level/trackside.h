// What the track-side components share: switching a lamp and firing a barrier's or signal
// arm's animator trigger. A lamp glows while its material's "_EMISSION" keyword is on; lamp
// materials are the scene's shared ones, so one switch lights every lamp drawn with that
// material. A lamp or animator reference the scene left unset (or whose object is gone) is
// skipped.
#pragma once

#include <memory>

#include "engine/material.h"

namespace game {

inline void lampOn(const std::shared_ptr<engine::Material>& lamp) {
    if (lamp) lamp->enableKeyword("_EMISSION");
}

inline void lampOff(const std::shared_ptr<engine::Material>& lamp) {
    if (lamp) lamp->disableKeyword("_EMISSION");
}

// Fires an animator trigger if the scene set the animator.
template <class AnimatorRef>
void fire(const AnimatorRef& animator, const char* trigger) {
    if (animator) animator->setTrigger(trigger);
}

}  // namespace game
