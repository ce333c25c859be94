/*
 * Turns treats and bundles into timed boosts and shows how long these still run. Purchases and
 * bundles go through extend, which moves a saved end time forward or, without a ready clock, adds
 * to saved pending hours; update later turns those into end times through applyPendingBoosts.
 * Whether a boost runs is worked out on demand by comparing its end with the server controller's
 * time. The shared state sits in DataController, so the static functions need no instance of this
 * controller.
 */
#include "economy/HardCurrencyController.hpp"

#include "economy/ServerController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/BoostQueries.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/UIController.hpp"

// Empty or unreadable text counts as not running, and so does an end exactly equal to the current
// time. A false result can therefore also mean that the clock is not ready.
bool HardCurrencyController::isBoostStillActive(const std::string& endTimeText) {
    if (endTimeText.empty() || !ServerController::available()) return false;
    auto end = DateTime::parse(endTimeText);
    if (!end) return false;
    return *end > ServerController::Instance->serverDateTime;
}

bool HardCurrencyController::isIncomeBoostActive() { return isBoostStillActive(DataController::incomeBoostEnd); }
bool HardCurrencyController::isFuelTankBoostActive() { return isBoostStillActive(DataController::fuelTankBoostEnd); }
bool HardCurrencyController::isRefuelBoostActive() { return isBoostStillActive(DataController::refuelBoostEnd); }

BoostQueries& HardCurrencyController::boostQueries() {
    struct FromTheClock final : BoostQueries {
        bool isIncomeBoostActive() const override { return HardCurrencyController::isIncomeBoostActive(); }
        bool isFuelTankBoostActive() const override { return HardCurrencyController::isFuelTankBoostActive(); }
    };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds no state and asks the clock on each query.
    static FromTheClock answer;
    return answer;
}

std::string HardCurrencyController::addHours(const std::string& endTimeText, int hours) {
    if (!ServerController::available()) return endTimeText;
    DateTime start = ServerController::Instance->serverDateTime;
    // Dereferencing without a check is sound here because isBoostStillActive has just parsed the
    // same text. With the clock at 10:00 and 2 hours to add, an end of 11:30 becomes 13:30, while
    // an end of 09:00 has passed and gives 12:00.
    if (isBoostStillActive(endTimeText)) start = *DateTime::parse(endTimeText);
    return start.addHours(hours).toString();
}

namespace {

void extend(Saved<std::string>& end, Saved<int32_t>& pending, int hours) {
    if (!ServerController::available()) {
        // Adds rather than assigns, so several grants before the clock is ready pile up: 2 hours
        // and then 4 leave 6 pending.
        pending = pending + hours;
        Log::write("boost of " + std::to_string(hours) + " hours kept until the clock is ready");
        return;
    }
    end = HardCurrencyController::addHours(end, hours);
}

void startPending(Saved<std::string>& end, Saved<int32_t>& pending) {
    // Copied before the saved counter is cleared, since the hours are still needed below. Clearing
    // it keeps the next pass from adding the same hours again.
    const int hours = pending;
    if (hours <= 0) return;
    pending = 0;
    end = HardCurrencyController::addHours(end, hours);
}

void setLabel(Label* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void HardCurrencyController::activeIncomeBoost(int hours) {
    extend(DataController::incomeBoostEnd, DataController::pendingIncomeBoostHours, hours);
}
void HardCurrencyController::activeFuelTankBoost(int hours) {
    extend(DataController::fuelTankBoostEnd, DataController::pendingFuelTankBoostHours, hours);
}
void HardCurrencyController::activeRefuelBoost(int hours) {
    extend(DataController::refuelBoostEnd, DataController::pendingRefuelBoostHours, hours);
}

void HardCurrencyController::applyPendingBoosts() {
    // startPending relies on this check: without a clock addHours returns the end time unchanged,
    // and the hours would be gone because the pending counter is already zero.
    if (!ServerController::available()) return;
    startPending(DataController::incomeBoostEnd, DataController::pendingIncomeBoostHours);
    startPending(DataController::fuelTankBoostEnd, DataController::pendingFuelTankBoostHours);
    startPending(DataController::refuelBoostEnd, DataController::pendingRefuelBoostHours);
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
    // With 2 h 5 min 40 s left, minutesLeft is 125, giving 2 and 5, so the text is "2:5". Seconds
    // are dropped, so the last minute of a running boost reads "0:0".
    const long long whole = minutesLeft / 60;
    const long long minutes = minutesLeft % 60;
    return std::to_string(whole) + ":" + std::to_string(minutes);
}

// Fuel, silo and treats are paid at once even without a clock; only the boost hours wait. The two
// Instance checks let this run in scenes that lack the UI or this controller.
void HardCurrencyController::grantBundle(int hours, int treats) {
    activeIncomeBoost(hours);
    activeFuelTankBoost(hours);
    // A full refuel from saved values: the silo's own controller lives only in the launch scene.
    DataController::currentFuel = DataController::maxFuel.get();
    DataController::currentSilo = DataController::getMaxSiloSize();
    DataController::hardCurrency = DataController::hardCurrency + treats;
    if (UIController::Instance) UIController::Instance->updateFuelUIComponents();
    if (Instance) Instance->refreshBoosts();
}

void HardCurrencyController::grantStarterBundle() { grantBundle(2, 100); }
void HardCurrencyController::grantBundle1() { grantBundle(4, 250); }

void HardCurrencyController::buy(const BoostOffer& offer) {
    // Without a clock the boost could not start: refuse before any treat is spent.
    if (!ServerController::available()) {
        Log::write("boost not bought: the clock is not ready");
        return;
    }
    // A balance equal to the price is enough: 125 treats buy a 125-treat offer and leave 0.
    // Because this comes before the subtraction, a purchase cannot push the balance below zero.
    if (DataController::hardCurrency < offer.treats) return;
    DataController::hardCurrency = DataController::hardCurrency - offer.treats;
    if (offer.kind == BoostKind::income) activeIncomeBoost(offer.hours);
    else activeFuelTankBoost(offer.hours);
    refreshBoosts();
}

void HardCurrencyController::update(float dt) {
    // The counters are written again only when what they show changed.
    const long long treatCount = DataController::hardCurrency;
    const double cash = DataController::cash;
    // countsShown_ forces the first write; otherwise a balance of 0 would match the initial
    // shownTreats_ and the labels would keep their scene text.
    if (!countsShown_ || treatCount != shownTreats_) {
        const std::string treats = TextFormat::groupedN0(treatCount);
        setLabel(hardCurrencyCountLabel, treats);
        setLabel(hardCurrencyCountLabelHud, treats);
    }
    if (!countsShown_ || cash != shownCash_) setLabel(softCurrencyCountHud, OtherUtilities::addCommaToValue(cash));
    countsShown_ = true;
    shownTreats_ = treatCount;
    shownCash_ = cash;

    // The first refresh comes with the first frame, once the clock has read the time.
    updateDT -= dt;
    if (updateDT <= 0) {
        // updateDT counts down from 0, so the first frame already gets here. Pending hours are
        // applied before the refresh so that a boost started now shows its indicator in the same
        // pass.
        updateDT = updateInterval;
        applyPendingBoosts();
        refreshBoosts();
    }
}

void HardCurrencyController::refreshBoosts() {
    // Without a clock no boost can be told to be running, so both indicators hide and the time
    // labels keep their last text.
    if (!ServerController::available()) {
        hideButtons();
        return;
    }
    const bool income = isIncomeBoostActive();
    const bool tank = isFuelTankBoostActive();
    if (incomeBoostButton) incomeBoostButton->setActive(income);
    if (tankBoostButton) tankBoostButton->setActive(tank);
    setLabel(incomeBoostRemainingTime, getRemainingTime(DataController::incomeBoostEnd) + "h");
    setLabel(tankBoostRemainingTime, getRemainingTime(DataController::fuelTankBoostEnd) + "h");
}

void HardCurrencyController::hideButtons() {
    if (incomeBoostButton) incomeBoostButton->setActive(false);
    if (tankBoostButton) tankBoostButton->setActive(false);
}
