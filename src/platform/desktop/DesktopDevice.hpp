#pragma once

#include "platform/demo/SystemDevice.hpp"

class DesktopVibration;

// The machine the window runs on: the system clock and identifier, and
// vibration as a shake of the window and a rumble of the game controllers.
class DesktopDevice : public SystemDevice {
public:
    explicit DesktopDevice(DesktopVibration& vibration) : vibration_(vibration) {}
    void vibrate(int milliseconds, int amplitude) override;

private:
    DesktopVibration& vibration_;
};
