#pragma once

#include <string>

#include "platform/engine/Component.hpp"

// A scene object's canned animation: which clip, how it wraps at its end and
// whether it is playing. The renderer reads it; the game only starts it.
class Animation : public Component {
public:
    enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

    std::string clip;
    WrapMode wrapMode = WrapMode::Default;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};
