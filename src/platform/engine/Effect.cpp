/*
 * Tracks whether an effect plays and for how long, driven by enabling, disabling and frame time.
 */
#include "platform/engine/Effect.hpp"

void Effect::play() {
    if (!isActiveAndEnabled() || isDestroyed()) return;
    playing_ = true;
    playTime_ = 0;
    ++playCount_;
}

void Effect::stop() {
    playing_ = false;
    playTime_ = 0;
}

void Effect::onEnable() {
    if (playOnEnable) play();
}

void Effect::onDisable() { stop(); }

void Effect::update(float dt) {
    if (!playing_) return;
    playTime_ += dt;
    // Duration 1 with frames of 0.4 stops at the third update.
    if (duration > 0 && playTime_ >= duration) stop();
}
