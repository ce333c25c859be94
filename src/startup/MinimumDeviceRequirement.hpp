#pragma once

#include "platform/engine/Component.hpp"

// Which optional effect a MinimumDeviceRequirement looks up on its own object.
enum class AutoAssignType { None = 0, HighLightEffect = 1 };

// Switches on an optional visual effect on devices that can afford it. Every
// device can: no device property is tested.
class MinimumDeviceRequirement : public Component {
public:
    using AutoAssignType = ::AutoAssignType;

    AutoAssignType effectType = AutoAssignType::None;
    // Enabled on the first frame; with HighLightEffect, the object's Highlight.
    Component* behaviourToEnable = nullptr;

    void start() override;

    static bool metMinimumRequirement() { return true; }
};
