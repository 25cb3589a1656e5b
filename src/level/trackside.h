// What the track-side components share: switching a lamp, firing a barrier's or signal arm's
// animator trigger, and the signal's clearing sequence. A lamp glows while its material's
// "_EMISSION" keyword is on; lamp materials are the scene's shared ones, so one switch lights every
// lamp drawn with that material. A lamp or animator reference the scene left unset (or whose object
// is gone) is skipped.
#pragma once

#include <memory>

#include "engine/material.h"
#include "engine/routine.h"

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

// The clearing sequence: yellow flashes once for 0.4 s after 0.2 s, then green glows for 5 s;
// 6.0 s in all. The lamps are the scene's shared materials, so they are held by shared_ptr here
// and outlive the component if it goes first.
inline engine::Routine clearingSequence(std::shared_ptr<engine::Material> yellow,
                                        std::shared_ptr<engine::Material> green) {
    co_await engine::wait(0.2);
    lampOn(yellow);
    co_await engine::wait(0.4);
    lampOff(yellow);
    co_await engine::wait(0.4);
    lampOn(green);
    co_await engine::wait(5.0);
    lampOff(green);
}

}  // namespace game
