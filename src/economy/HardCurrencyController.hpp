#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Treats and the timed boosts they buy. A boost is stored only as its end time
// (date-time text); it runs while that time lies ahead of the game's clock.
class HardCurrencyController : public Component, public Published<HardCurrencyController> {
public:
    static bool isBoostStillActive(const std::string& endTimeText);
    static bool isIncomeBoostActive();
    static bool isFuelTankBoostActive();
    static bool isRefuelBoostActive();

    static void activeIncomeBoost(int hours);
    static void activeFuelTankBoost(int hours);
    static void activeRefuelBoost(int hours);

    // "H:M" of the time left (minutes without a leading zero), empty when the
    // boost is not running or the clock is not ready.
    static std::string getRemainingTime(const std::string& endTimeText);

    // The new end time of a boost extended by `hours`: from its current end
    // while it runs, else from now. Empty when the clock is not ready.
    static std::string addHours(const std::string& endTimeText, int hours);

    GameObject* incomeBoostButton = nullptr;
    GameObject* tankBoostButton = nullptr;

    void awake() override { publish(); }

    // At launch: the boost indicators hide until the next refresh.
    void hideButtons();
};
