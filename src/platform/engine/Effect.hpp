#pragma once

#include <string>

#include "platform/engine/Component.hpp"

// A particle effect or similar show piece (smoke, confetti, fire) that plays and
// stops. It plays only while its object is active and it is enabled: it starts
// by itself each time it becomes so when playOnEnable is set, and stops when it
// stops being so.
class Effect : public Component {
public:
    std::string kind;  // e.g. "smoke", "confetti", "fire"; tells the renderer what to draw
    bool playOnEnable = true;
    float duration = 0;  // seconds of frame time after which it stops; 0: until stop()

    // Starts it from the beginning (also when already playing). Ignored while the
    // object is inactive or the effect disabled.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float playTime() const { return playTime_; }  // seconds since the last play(), while playing
    int playCount() const { return playCount_; }  // play() calls that started it

    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

private:
    bool playing_ = false;
    float playTime_ = 0;
    int playCount_ = 0;
};
