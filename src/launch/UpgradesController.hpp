#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.hpp"

// The props on the launch base that show the bought upgrades: one more silo
// prop for every upgradeObjectInterval silo upgrades and one more speed prop
// for every upgradeObjectInterval speed upgrades, at most ten of each.
class UpgradesController : public Component {
public:
    static constexpr const char* tagName = "UpgradesController";
    static constexpr int maxPropsShown = 10;

    std::vector<GameObject*> siloUpgrades;
    std::vector<GameObject*> speedUpgrades;
    int32_t upgradeObjectInterval = 0;  // upgrades per prop; 0 shows none

    // The component on the active scene's object tagged "UpgradesController"; searched on every call.
    static UpgradesController* getInstance();

    // How many props `upgradeLevel` upgrades show.
    static int propsFor(int32_t upgradeLevel, int32_t interval);

    void updateProps();
};
