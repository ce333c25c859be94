/*
 * Uses the object's own Animation if none was set, and gives it the wrap mode before playing; with
 * no animation it does nothing.
 */
#include "decoration/PlaySingleLoopAnimation.hpp"

#include "platform/engine/GameObject.hpp"

void PlaySingleLoopAnimation::start() {
    if (animation == nullptr) animation = getComponent<Animation>();
    if (animation == nullptr) return;
    animation->wrapMode = wrapMode;
    animation->play();
}
