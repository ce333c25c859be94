#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class AudioSource;

// The game's four sound sources and the short vibration of the buttons.
class SoundController : public Component, public Published<SoundController> {
public:
    AudioSource* BGM = nullptr;
    AudioSource* coins = nullptr;
    AudioSource* launch = nullptr;
    AudioSource* achievement = nullptr;

    void awake() override;

    // Switches all four sources together.
    void toggleSound(bool soundOn);

    // Plays one of the sources when it exists (safe on a missing one).
    static void play(AudioSource* source);

    // 50 ms at amplitude 64 when the saved vibration setting is on; failures are ignored.
    static void vibrate();
};
