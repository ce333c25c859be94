#include "economy/HardCurrencyController.hpp"

#include "economy/ServerController.hpp"
#include "state/DataController.hpp"

bool HardCurrencyController::isBoostStillActive(const std::string& endTimeText) {
    if (endTimeText.empty() || !ServerController::available()) return false;
    auto end = DateTime::parse(endTimeText);
    if (!end) return false;
    return *end > ServerController::Instance->serverDateTime;
}

bool HardCurrencyController::isIncomeBoostActive() { return isBoostStillActive(DataController::incomeBoostEnd); }
bool HardCurrencyController::isFuelTankBoostActive() { return isBoostStillActive(DataController::fuelTankBoostEnd); }
bool HardCurrencyController::isRefuelBoostActive() { return isBoostStillActive(DataController::refuelBoostEnd); }

std::string HardCurrencyController::addHours(const std::string& endTimeText, int hours) {
    if (!ServerController::available()) return endTimeText;
    DateTime start = ServerController::Instance->serverDateTime;
    if (isBoostStillActive(endTimeText)) start = *DateTime::parse(endTimeText);
    return start.addHours(hours).toString();
}

void HardCurrencyController::activeIncomeBoost(int hours) {
    DataController::incomeBoostEnd = addHours(DataController::incomeBoostEnd, hours);
}
void HardCurrencyController::activeFuelTankBoost(int hours) {
    DataController::fuelTankBoostEnd = addHours(DataController::fuelTankBoostEnd, hours);
}
void HardCurrencyController::activeRefuelBoost(int hours) {
    DataController::refuelBoostEnd = addHours(DataController::refuelBoostEnd, hours);
}

std::string HardCurrencyController::getRemainingTime(const std::string& endTimeText) {
    if (endTimeText.empty() || !ServerController::available()) return {};
    auto end = DateTime::parse(endTimeText);
    if (!end) return {};
    const DateTime now = ServerController::Instance->serverDateTime;
    if (!(*end > now)) return {};
    // Whole minutes from the tick count: the same text as hours-and-fraction arithmetic,
    // without its rounding slips (2 h 5 min left must not read 2:4).
    const long long minutesLeft = (*end - now).ticks() / 600'000'000LL;
    const long long whole = minutesLeft / 60;
    const long long minutes = minutesLeft % 60;
    return std::to_string(whole) + ":" + std::to_string(minutes);
}

void HardCurrencyController::hideButtons() {
    if (incomeBoostButton) incomeBoostButton->setActive(false);
    if (tankBoostButton) tankBoostButton->setActive(false);
}
