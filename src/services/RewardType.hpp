#pragma once

#include <string>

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

// The reward's name as the analytics events carry it ("LevelUp"); a value
// outside the list reads as its number.
inline std::string rewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::NA: return "NA";
        case RewardType::OfflineEarning: return "OfflineEarning";
        case RewardType::LevelUp: return "LevelUp";
        case RewardType::RefillFuel: return "RefillFuel";
        case RewardType::OutOfFuel: return "OutOfFuel";
        case RewardType::SpecialFuel: return "SpecialFuel";
        case RewardType::SiloUpgrade: return "SiloUpgrade";
        case RewardType::SpeedUpgrade: return "SpeedUpgrade";
        case RewardType::OfflineEarnUpgrade: return "OfflineEarnUpgrade";
        case RewardType::RandomUFORV: return "RandomUFORV";
        case RewardType::TT_RV_x5: return "TT_RV_x5";
        case RewardType::TT_RV_x10: return "TT_RV_x10";
        case RewardType::TT_RV_x40_1: return "TT_RV_x40_1";
        case RewardType::TT_RV_x40_2: return "TT_RV_x40_2";
    }
    return std::to_string(static_cast<int>(type));
}

// The "cash_multiplier" a watched video of that type reports: 2 for the
// videos that double cash, 1 for the refill, 0 for everything else.
inline int rewardCashMultiplier(RewardType type) {
    switch (type) {
        case RewardType::OfflineEarning:
        case RewardType::LevelUp:
        case RewardType::OutOfFuel: return 2;
        case RewardType::RefillFuel: return 1;
        default: return 0;
    }
}
