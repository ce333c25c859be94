#pragma once

// Every value of the saved game: C++ type, property name, store key.
// DataController turns each row into a class-wide Saved<T> property and the
// headless driver and debug tools read the same list to know each key's type.
#define RC_SAVED_VALUES(X)                                                         \
    /* rocket and launch cycle */                                                  \
    X(int32_t, level, "level")                                                     \
    X(float, maxFuel, "maxFuel")                                                   \
    X(float, currentFuel, "currentFuel")                                           \
    X(float, maxSilo, "maxSilo")                                                   \
    X(float, currentSilo, "currentSilo")                                           \
    X(float, siloSpeed, "siloSpeed")                                               \
    X(int32_t, maxSpeed, "maxSpeed")                                               \
    X(int32_t, speedBonus, "speedBonus")                                           \
    X(int32_t, offlineCashBonus, "offlineCashBonus")                               \
    X(int32_t, baseID, "baseID")                                                   \
    X(int32_t, siloUpgradeLevel, "siloUpgradeLevel")                               \
    X(int32_t, speedUpgradeLevel, "speedUpgradeLevel")                             \
    X(Decimal, maxDistance, "maxDistance")                                         \
    X(Decimal, go_attempts, "go_attempts")                                         \
    X(bool, justLeveledUp, "justLeveledUp")                                        \
    X(double, launchCashEarn, "launchCashEarn")                                    \
    /* cash */                                                                     \
    X(double, cash, "cash_Double")                                                 \
    X(Decimal, cash_Decimal, "cash")                                               \
    /* destinations */                                                             \
    X(bool, reachedSpace, "reachedSpace")                                          \
    X(bool, landedMoon, "landedMoon")                                              \
    X(bool, landedMars, "landedMars")                                              \
    X(bool, landedPluto, "landedPluto")                                            \
    X(bool, landedAlpha, "landedAlpha")                                            \
    X(bool, isGameFinished, "isGameFinished")                                      \
    /* colonies */                                                                 \
    X(int32_t, spaceStationLevel, "spaceStationLevel")                             \
    X(int32_t, moonColonyLevel, "moonColonyLevel")                                 \
    X(int32_t, marsColonyLevel, "marsColonyLevel")                                 \
    X(int32_t, plutoStationLevel, "plutoStationLevel")                             \
    X(int32_t, alphaTroopLevel, "alphaTroopLevel")                                 \
    X(int32_t, systemCoreLevel, "systemCoreLevel")                                 \
    X(int32_t, moonSystemLevel, "moonSystemLevel")                                 \
    X(int32_t, marsSystemLevel, "marsSystemLevel")                                 \
    X(int32_t, plutoSystemLevel, "plutoSystemLevel")                               \
    X(int32_t, alphaSystemLevel, "alphaSystemLevel")                               \
    X(double, spaceStationIncome, "spaceStationIncome_Double")                     \
    X(double, moonIncome, "moonIncome_Double")                                     \
    X(double, marsIncome, "marsIncome_Double")                                     \
    X(double, plutoIncome, "plutoIncome_Double")                                   \
    X(double, alphaIncome, "alphaIncome_Double")                                   \
    X(Decimal, spaceStationIncome_Decimal, "spaceStationIncome")                   \
    X(Decimal, moonIncome_Decimal, "moonIncome")                                   \
    X(Decimal, marsIncome_Decimal, "marsIncome")                                   \
    X(Decimal, plutoIncome_Decimal, "plutoIncome")                                 \
    X(Decimal, alphaIncome_Decimal, "alphaIncome")                                 \
    /* time-based economy */                                                       \
    X(std::string, lastTimestamp, "lastTimestamp")                                 \
    X(double, offlineEarningDue, "offlineEarningDue_Double")                       \
    X(float, offlineEarningFuel, "offlineEarningFuel")                             \
    X(float, offlineEarningAwaySeconds, "offlineEarningAwaySeconds")               \
    X(std::string, newGameStartedAt, "newGameStartedAt")                           \
    X(int32_t, lastDailyReward, "lastDailyReward")                                 \
    X(int32_t, hardCurrency, "hardCurrency")                                       \
    X(std::string, refuelBoostEnd, "refuelBoostEnd")                               \
    X(std::string, incomeBoostEnd, "incomeBoostEnd")                               \
    X(std::string, fuelTankBoostEnd, "fuelTankBoostEnd")                           \
    /* boost hours paid for while the clock was not ready, started once it is */ \
    X(int32_t, pendingIncomeBoostHours, "pendingIncomeBoostHours")                 \
    X(int32_t, pendingFuelTankBoostHours, "pendingFuelTankBoostHours")             \
    X(int32_t, pendingRefuelBoostHours, "pendingRefuelBoostHours")                 \
    X(std::string, lastSpecialFuelBoostTimeStamps, "lastSpecialFuelBoostTimeStamps") \
    X(int32_t, specialFuelReserve, "specialFuelReserve")                           \
    X(int32_t, specialFuelFreeFill, "specialFuelFreeFill")                         \
    X(bool, hasShownSpaceRV, "hasShownSpaceRV")                                    \
    X(int32_t, randomRVCollectCount, "randomRVCollectCount")                       \
    X(int32_t, TT_RV_WatchCount, "TT_RV_WatchCount")                               \
    X(std::string, TTCoolDownFinishTimeStamps, "TTCoolDownFinishTimeStamps")       \
    X(int32_t, TT_LastPerfLvl, "TT_LastPerfLvl")                                   \
    /* tutorial */                                                                 \
    X(bool, hasStarted, "hasStarted")                                              \
    X(std::string, tutorialShown, "tutorialShown")                                 \
    X(int32_t, latestTutorialFinishedID, "latestTutorialFinishedID")               \
    X(bool, SpecialFuelRVTutorialDone, "SpecialFuelRVTutorialDone")                \
    /* settings, adverts and services */                                           \
    X(bool, soundOn, "soundOn")                                                    \
    X(bool, vibrateOn, "vibrateOn")                                                \
    X(bool, reviewRequested, "reviewRequested")                                    \
    X(bool, isPlayingAd, "isPlayingAd")                                            \
    X(bool, isJustFinishedAd, "isJustFinishedAd")                                  \
    X(bool, isJustFinishedLaunch, "isJustFinishedLaunch")                          \
    X(std::string, interstitial_shown, "interstitial_shown")                       \
    X(std::string, min_level_show_ad, "min_level_show_ad")                         \
    X(std::string, interstitial_delay, "interstitial_delay")                       \
    X(std::string, experiment_group, "experiment_group")                           \
    X(std::string, GDPR_Consent_Done_At, "GDPR_Consent_Done_At")                   \
    X(int32_t, GDPR_Required_Type, "GDPR_Required_Type")                           \
    X(bool, GDPR_Ignored, "GDPR_Ignored")                                          \
    X(bool, Starter_Bundle_Purchased, "Starter_Bundle_Purchased")                  \
    X(bool, Debug_Green_Background, "Debug_Green_Background")                      \
    X(float, gameVersion, "gameVersion")
