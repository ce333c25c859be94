#pragma once

#include "platform/engine/Component.hpp"

// Writes the device's unique identifier to the debug log on its first frame.
class PibboAnalyticsController : public Component {
public:
    void start() override;
};
