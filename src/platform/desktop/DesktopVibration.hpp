#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/engine/Vec.hpp"

// What vibration means on the desktop: a short shake of the world in the window
// and, on every connected game controller, a rumble of the same length and
// strength. Controllers come and go with the SDL events given to handle().
class DesktopVibration {
public:
    // `clock` gives seconds; the steady clock unless a test gives its own.
    explicit DesktopVibration(std::function<double()> clock = {});
    ~DesktopVibration();
    DesktopVibration(const DesktopVibration&) = delete;
    DesktopVibration& operator=(const DesktopVibration&) = delete;

    // Starts a shake of `milliseconds` at `amplitude` (1 to 255, as a phone's).
    void vibrate(int milliseconds, int amplitude);

    // Controllers plugged in or out.
    void handle(const SDL_Event& event);

    // How far the world is shaken now, in canvas units (0 when still).
    Vec2 offset() const;
    bool shaking() const;
    int controllers() const { return static_cast<int>(controllers_.size()); }

    static constexpr float maxShake = 28;  // canvas units at full amplitude

private:
    void open(int joystickIndex);

    std::function<double()> clock_;
    double start_ = 0, end_ = 0;
    float strength_ = 0;
    bool controllerSystem_ = false;
    std::vector<SDL_GameController*> controllers_;
};
