/*
 * Derives the widest values a played game can reach and tests one saved value at a time against
 * them. The constructor reads the reference tables and asset files once and turns them into caps
 * such as the top level, the reward totals and the upgrade counts. check then builds its number
 * ranges from those caps, picks a table by the value's type and looks the key up there. The answer
 * is an empty text for a value that fits, or a sentence with the reason. check changes no field,
 * so one object serves a whole import.
 */
#include "app/SaveRanges.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "economy/DailyRewardController.hpp"
#include "launch/GameController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/values/DateTime.hpp"
#include "platform/values/TextFormat.hpp"
#include "space/SpaceSceneController.hpp"
#include "state/ColonyTable.hpp"
#include "state/ReferenceDataController.hpp"

namespace {

// The most upgrades of one kind whose price stays within the richest balance.
int affordableCount(double (*priceAfter)(int32_t)) {
    // priceAfter(n) is read as the price once n upgrades are owned. If priceAfter(0) to
    // priceAfter(4) fit the limit and priceAfter(5) does not, the result is 5. The cap of 100000
    // ends the loop for a price that never passes the limit.
    int n = 0;
    while (n < 100000 && priceAfter(n) <= SaveRanges::kMaxMoney) ++n;
    return n;
}

std::string numberText(double v) { return TextFormat::toString(v); }

std::string within(std::string_view key, const std::string& value, const std::string& range) {
    return std::string(key) + " = " + value + " is outside what the game can reach (" + range + ")";
}

std::string checkNumber(std::string_view key, double v, double lo, double hi) {
    // Both ends are allowed. The test asks what passes, not what fails, so a NaN, for which both
    // comparisons are false, is refused.
    if (v >= lo && v <= hi) return "";
    return within(key, numberText(v), numberText(lo) + " to " + numberText(hi));
}

// Texts: what each one holds, and how long it may be.
enum class TextKind { DateTime, DateTimeList, IdList, Plain };

// Length is tested before content, so the parsers below never get an overlong text. An empty text
// passes for every kind.
std::string checkText(std::string_view key, const std::string& text, TextKind kind) {
    constexpr std::size_t maxLength = 4096;
    // A text over 40 bytes is reported by its size alone, which keeps the refusal short.
    const std::string shown =
        text.size() > 40 ? "a text of " + std::to_string(text.size()) + " bytes" : "\"" + text + "\"";
    if (text.size() > maxLength) return within(key, shown, "at most " + std::to_string(maxLength) + " bytes");
    if (text.empty()) return "";
    auto eachElement = [&](const std::function<bool(std::string_view)>& ok) {
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = text.find(',', from);
            // For the last element comma is npos, and substr cuts the huge count down to the end
            // of the text. "1,,2" gives "1", "" and "2"; a trailing comma gives one more empty
            // element.
            const std::string_view element = std::string_view(text).substr(from, comma - from);
            if (!ok(element)) return false;
            if (comma == std::string::npos) return true;
            from = comma + 1;
        }
    };
    auto isDateTime = [](std::string_view t) { return DateTime::parse(t).has_value(); };
    switch (kind) {
        case TextKind::DateTime:
            if (!isDateTime(text)) return within(key, shown, "a date-time such as \"3/14/2026 9:30:00 AM\"");
            return "";
        case TextKind::DateTimeList:
            if (!eachElement(isDateTime)) return within(key, shown, "date-times joined by \",\"");
            return "";
        case TextKind::IdList:
            if (!eachElement([](std::string_view t) {
                    int v = 0;
                    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
                    // from_chars stops at the first character it cannot use, so p must have
                    // reached the end: "12x" fails there, and a number too big for an int fails on
                    // ec.
                    return !t.empty() && ec == std::errc() && p == t.data() + t.size() && v >= 0;
                })) {
                return within(key, shown, "whole numbers of 0 or more joined by \",\"");
            }
            return "";
        case TextKind::Plain:
            return "";
    }
    return "";
}

}  // namespace

SaveRanges::SaveRanges(AssetLoader& assets) {
    ReferenceDataController reference;
    reference.loadReferenceData(assets);
    // The last key of the ordered table is the top level. At least 1 is kept, because check uses 1
    // as the lower end of the level range.
    if (!reference.levelUpRequirements.empty()) maxLevel_ = std::max(1, reference.levelUpRequirements.rbegin()->first);
    for (const auto& [day, vals] : reference.rewards) {
        // Counted before the reward is parsed, so a day whose reward does not parse still raises
        // the last day.
        lastRewardDay_ = std::max(lastRewardDay_, day);
        const auto reward = DailyRewardController::parseReward(vals);
        if (!reward) continue;
        // Stays 0 when the text does not begin with a number, so such a reward adds nothing. Two
        // rewards of type 2 worth 20 and 30 make fuelRewards_ 50.
        int amount = 0;
        std::from_chars(reward->value.data(), reward->value.data() + reward->value.size(), amount);
        if (reward->type == 1) speedRewards_ += amount;
        if (reward->type == 2) fuelRewards_ += amount;
    }
    maxModule_ = assets.file("colonies.json").integer("common.maxModule");
    maxTroopLevel_ = std::min(maxModule_, assets.file("alpha.json").integer("maxTroopLevel"));
    maxSiloUpgrades_ = affordableCount(&GameController::siloUpgradePriceAfter);
    maxSpeedUpgrades_ = affordableCount(&GameController::speedUpgradePriceAfter);
    maxIdleUpgrades_ = affordableCount(&GameController::idleCashBonusUpgradePriceAfter);
    // A system level is bought like a module at one and a half times its price;
    // the cheapest colony's system goes furthest.
    for (const ColonyRow& colony : ColonyTable::all()) {
        // The argument here is the level being bought, not the count owned. If level 7 fits the
        // limit and level 8 does not, n ends at 7.
        int n = 0;
        while (n < 100000 && SpaceSceneController::buildCost(colony, n + 1) * 1.5 <= kMaxMoney) ++n;
        maxSystemLevel_ = std::max(maxSystemLevel_, n);
    }
}

std::string SaveRanges::check(std::string_view key, const StoredValue& value) const {
    constexpr double int32Max = std::numeric_limits<int32_t>::max();
    // Litres: the top level's tank with every fuel reward, and a silo that
    // grows by 3 a level and a silo upgrade, doubled by the tank boost.
    const double maxTank = 20.0 + 10.0 * (maxLevel_ - 1) + fuelRewards_;
    // With a top level of 11, fuel rewards of 50 and 100 silo upgrades, maxTank is 20 + 100 + 50 =
    // 170 and maxSilo is max(170, 500 + 30 + 300) = 830, so currentSilo may reach 1660.
    const double maxSilo = std::max(maxTank, 500.0 + 3.0 * (maxLevel_ - 1) + 3.0 * maxSiloUpgrades_);
    struct Range {
        double lo, hi;
    };
    // Shared by all calls since it depends on no field; numbers below is built anew in each call
    // because its bounds come from the fields.
    static const std::map<std::string_view, TextKind, std::less<>> texts = {
        {"lastTimestamp", TextKind::DateTime},        {"newGameStartedAt", TextKind::DateTime},
        {"refuelBoostEnd", TextKind::DateTime},       {"incomeBoostEnd", TextKind::DateTime},
        {"fuelTankBoostEnd", TextKind::DateTime},     {"TTCoolDownFinishTimeStamps", TextKind::DateTime},
        {"GDPR_Consent_Done_At", TextKind::DateTime}, {"lastSpecialFuelBoostTimeStamps", TextKind::DateTimeList},
        {"tutorialShown", TextKind::IdList},          {"interstitial_shown", TextKind::Plain},
        {"min_level_show_ad", TextKind::Plain},       {"interstitial_delay", TextKind::Plain},
        {"experiment_group", TextKind::Plain},
    };
    const double money = kMaxMoney;
    std::map<std::string_view, Range, std::less<>> numbers = {
        {"level", {1, double(maxLevel_)}},
        {"maxFuel", {0, maxTank}},
        {"currentFuel", {0, maxTank}},
        {"maxSilo", {0, maxSilo}},
        {"currentSilo", {0, 2 * maxSilo}},
        {"siloSpeed", {0, 1000}},
        {"maxSpeed", {0, 10.0 + 5.0 * (maxLevel_ - 1)}},
        {"speedBonus", {0, double(maxSpeedUpgrades_ + speedRewards_)}},
        {"offlineCashBonus", {0, double(maxIdleUpgrades_)}},
        {"baseID", {1, 3}},
        {"siloUpgradeLevel", {0, double(maxSiloUpgrades_)}},
        {"speedUpgradeLevel", {0, double(maxSpeedUpgrades_)}},
        {"maxDistance", {0, 1e15}},
        {"go_attempts", {0, 1e15}},
        {"launchCashEarn", {0, money}},
        {"cash_Double", {0, money}},
        {"cash", {0, money}},
        {"offlineEarningDue_Double", {0, money}},
        // Each uncollected absence adds its fuel (at most 48 hours of the silo's pump).
        {"offlineEarningFuel", {0, 1e7}},
        {"offlineEarningAwaySeconds", {0, 48 * 3600}},
        {"lastDailyReward", {-1, double(lastRewardDay_)}},
        {"hardCurrency", {0, 1e9}},
        {"pendingIncomeBoostHours", {0, 1e6}},
        {"pendingFuelTankBoostHours", {0, 1e6}},
        {"pendingRefuelBoostHours", {0, 1e6}},
        {"specialFuelReserve", {0, 1e9}},
        {"specialFuelFreeFill", {0, 1e9}},
        {"randomRVCollectCount", {0, int32Max}},
        {"TT_RV_WatchCount", {0, int32Max}},
        {"TT_LastPerfLvl", {0, 1e6}},
        {"latestTutorialFinishedID", {0, 1e6}},
        {"GDPR_Required_Type", {0, 3}},
        {"gameVersion", {0, 1e7}},
    };
    for (const ColonyRow& colony : ColonyTable::all()) {
        numbers[colony.level.key()] = {0, double(maxModule_)};
        numbers[colony.systemLevel.key()] = {0, double(maxSystemLevel_)};
        numbers[colony.income.key()] = {0, money};
        numbers[colony.olderIncome.key()] = {0, money};
    }
    // Alpha's troops stop at their own cap.
    numbers[DataController::alphaTroopLevel.key()] = {0, double(maxTroopLevel_)};
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                // Both values of a bool are in range, so its key is not looked up.
                return "";
            } else if constexpr (std::is_same_v<T, std::string>) {
                auto it = texts.find(key);
                if (it == texts.end()) return std::string(key) + " is not a text the game keeps";
                return checkText(key, v, it->second);
            } else {
                auto it = numbers.find(key);
                if (it == numbers.end()) return std::string(key) + " is not a number the game keeps";
                double d = 0;
                if constexpr (std::is_same_v<T, Decimal>)
                    d = v.toDouble();
                else
                    d = static_cast<double>(v);
                if constexpr (std::is_same_v<T, Decimal>) {
                    if (d >= it->second.lo && d <= it->second.hi) return "";
                    // The comparison is made in double, but the message prints the decimal's own
                    // text, so digits lost in the conversion still show.
                    return within(key, v.toString(), numberText(it->second.lo) + " to " + numberText(it->second.hi));
                }
                return checkNumber(key, d, it->second.lo, it->second.hi);
            }
        },
        value);
}
