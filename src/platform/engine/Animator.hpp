#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"

// The animation parameters of an object. Game code sets them ("shoot", "die");
// the window reads them to draw a simple motion (a recoil, a fall) for a while
// after a trigger was set. Nothing else depends on them, so headless play is
// exact without any animation.
class Animator : public Component {
public:
    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    // How many times a trigger was set, and the seconds since it last was
    // (a large number when never).
    int triggerCount(std::string_view name) const;
    float secondsSinceTrigger(std::string_view name) const;

    void update(float dt) override;

private:
    struct Trigger {
        int count = 0;
        float since = 1e9f;
    };
    std::map<std::string, Trigger, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
};
