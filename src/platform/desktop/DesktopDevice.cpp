/*
 * Passes each vibration request unchanged to the DesktopVibration it refers to.
 */
#include "platform/desktop/DesktopDevice.hpp"

#include "platform/desktop/DesktopVibration.hpp"

void DesktopDevice::vibrate(int milliseconds, int amplitude) { vibration_.vibrate(milliseconds, amplitude); }
