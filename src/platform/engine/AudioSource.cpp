/*
 * Keeps the playing state of a sound and reports each start and stop through two process-wide
 * hooks. Enabling may call play(), disabling calls stop(), and update() calls stop() when a
 * one-shot has run its length.
 */
#include "platform/engine/AudioSource.hpp"

#include <exception>
#include <utility>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

namespace {

AudioSource::Hook& playHook() {
    static AudioSource::Hook hook;
    return hook;
}

AudioSource::Hook& stopHook() {
    static AudioSource::Hook hook;
    return hook;
}

void callHook(const AudioSource::Hook& hook, const AudioSource& source) {
    if (!hook) return;
    try {
        hook(source);
    } catch (const std::exception& e) {
        Log::write("AudioSource \"" + source.clip + "\" on \"" + source.gameObject().name() + "\": " + e.what());
    } catch (...) {
        Log::write("AudioSource \"" + source.clip + "\" on \"" + source.gameObject().name() + "\": unknown exception");
    }
}

}  // namespace

void AudioSource::setPlayHook(Hook hook) { playHook() = std::move(hook); }
void AudioSource::setStopHook(Hook hook) { stopHook() = std::move(hook); }

void AudioSource::play() {
    if (!isActiveAndEnabled() || isDestroyed()) return;
    playing_ = true;
    playTime_ = 0;
    ++playCount_;
    callHook(playHook(), *this);
}

void AudioSource::stop() {
    if (!playing_) return;
    // The state is cleared before the hook runs, so the hook sees isPlaying() false and a nested
    // stop() returns at once.
    playing_ = false;
    playTime_ = 0;
    callHook(stopHook(), *this);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update(float dt) {
    if (!playing_ || loop) return;
    // With clipSeconds 0.5 and frames of 0.2, the third update reaches 0.6 and stops it.
    playTime_ += dt;
    if (playTime_ >= clipSeconds) stop();
}
