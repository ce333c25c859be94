/*
 * Saves the object's scale and colour at start, then grows and fades it from there and restores
 * both whenever the reset timer runs out.
 */
#include "ui/TapCircle.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Sprite.hpp"

void TapCircle::start() {
    initialScale_ = transform().localScale;
    if (Sprite* sprite = getComponent<Sprite>()) initialColour_ = sprite->color;
}

void TapCircle::update(float dt) {
    if (initialDelay > 0) {
        // The frame that uses up the delay still returns, so the animation begins one frame later.
        initialDelay -= dt;
        return;
    }
    Sprite* sprite = getComponent<Sprite>();
    transform().localScale *= scaleUpSpeed;
    if (sprite != nullptr) sprite->color.a -= alphaDownSpeed * dt;
    resetDT -= dt;
    // resetDT starts at 0 by default, so the first animated frame resets at once and sets the
    // timer.
    if (resetDT <= 0) {
        resetDT = resetInterval;
        transform().localScale = initialScale_;
        if (sprite != nullptr) sprite->color = initialColour_;
    }
}
