#pragma once

#include "platform/engine/Component.hpp"

// Moves the ground camera between the launch view and the upgrade view.
// Only what the launch scene uses so far; the glide grows here.
class SwitchBaseCameraTargets : public Component {
public:
    static constexpr const char* tagName = "MainCamera";

    bool isInUpgradeScreen = false;

    // The component on the active scene's object tagged "MainCamera"; searched on every call.
    static SwitchBaseCameraTargets* getInstance();
};
