#pragma once

// What a watched video pays.
enum class RewardType {
    NA = -1,
    OfflineEarning = 0,
    LevelUp = 1,
    RefillFuel = 2,
    OutOfFuel = 3,
    SpecialFuel = 4,
    SiloUpgrade = 5,
    SpeedUpgrade = 6,
    OfflineEarnUpgrade = 7,
    RandomUFORV = 8,
    TT_RV_x5 = 9,
    TT_RV_x10 = 10,
    TT_RV_x40_1 = 11,
    TT_RV_x40_2 = 12,
};
