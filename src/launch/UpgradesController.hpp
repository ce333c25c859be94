#pragma once

#include "platform/engine/Component.hpp"

// The props on the launch base that show the bought upgrades.
// Only what the launch scene calls so far; the props grow here.
class UpgradesController : public Component {
public:
    static constexpr const char* tagName = "UpgradesController";

    // The component on the active scene's object tagged "UpgradesController"; searched on every call.
    static UpgradesController* getInstance();

    void updateProps() {}
};
