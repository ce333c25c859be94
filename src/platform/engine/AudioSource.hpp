#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"

// A sound source of the scene. Without a sound device it only keeps its state;
// the window build makes it audible through the play and stop hooks. It plays
// only while its object is active and it is enabled, and stops when it stops
// being so.
class AudioSource : public Component {
public:
    using Hook = std::function<void(const AudioSource&)>;

    std::string clip;  // name of the sound
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;          // plays silently
    bool playOnEnable = false;  // starts each time it becomes active and enabled (background music)
    float clipSeconds = 0;  // length of the clip; a one-shot stops once it has run that long (0: at its next update)

    // Starts the clip from the beginning (also when already playing) and calls the
    // play hook. Ignored while the object is inactive or the source disabled.
    void play();
    // Stops it; calls the stop hook when it was playing.
    void stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }  // play() calls that started it

    // What makes the sound heard (the window build's audio). An exception from a
    // hook is logged; the source carries on. Empty: none.
    static void setPlayHook(Hook hook);
    static void setStopHook(Hook hook);

    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

private:
    bool playing_ = false;
    float playTime_ = 0;
    int playCount_ = 0;
};
