#pragma once

#include <string>
#include <string_view>

#include "platform/store/PreferencesStore.hpp"

class AssetLoader;

// What each saved value can hold in a game played by its rules: the level
// table's levels, the launch bases, the colonies' building caps, upgrade counts
// whose price stays within the richest balance the game reaches, date-time
// texts that parse, lists of the game's own forms. An import refuses a value
// outside these; a save written by the game never holds one.
class SaveRanges {
public:
    // The ranges of this build, from its reference tables and assets. Throws
    // what the asset loader throws when a table does not load.
    explicit SaveRanges(AssetLoader& assets);

    // "" when the value can be held under key; otherwise why not, naming the
    // key, the value and the allowed range. A key the table does not know is
    // refused too.
    std::string check(std::string_view key, const StoredValue& value) const;

    // The richest balance (and income per second) the game can reach: a
    // century of the top colony's income, fully built, is far below it.
    static constexpr double kMaxMoney = 1e100;

private:
    int maxLevel_ = 1;
    int maxModule_ = 0;
    int maxTroopLevel_ = 0;
    int lastRewardDay_ = -1;
    int speedRewards_ = 0;
    int fuelRewards_ = 0;
    int maxSiloUpgrades_ = 0;
    int maxSpeedUpgrades_ = 0;
    int maxIdleUpgrades_ = 0;
    int maxSystemLevel_ = 0;
};
