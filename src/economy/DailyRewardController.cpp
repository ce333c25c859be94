/*
 * Pays one reward per day of play from a table of "type,value,label" rows and shows the reward
 * list. While the player is idle on the main screen, update periodically works out the day from
 * the game's start time and the server clock, fills and shows the list, then pays through
 * giveReward. The stored lastDailyReward keeps a day from being paid twice. parseReward serves
 * both checkRewardTable and giveReward, so a row is judged by the same rules when checked and when
 * paid. The button handler only shows the list and pays nothing.
 */
#include "economy/DailyRewardController.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "economy/OfflineController.hpp"
#include "economy/ScrollViewController.hpp"
#include "economy/ServerController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "platform/values/TimeSpan.hpp"
#include "services/EventSinks.hpp"
#include "state/DataController.hpp"
#include "state/ReferenceDataController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// An active object under an inactive parent counts as not showing, and so does null.
bool showing(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

bool tutorialShowing() {
    return UIController_Tutorial::Instance != nullptr && UIController_Tutorial::Instance->isTutorialScreenOn();
}

std::optional<int32_t> wholeNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be used up: "12a" stops at the letter and gives nothing, and a number
    // too large for 32 bits fails through ec.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> amount(std::string_view s) {
    std::string text(s);
    // strtod also reads hexadecimal numbers, infinity and nan; these letters rule them out while
    // leaving the e of an exponent such as 1e6.
    if (text.empty() || text.find_first_of("xXpPiInN") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

DailyRewardController* DailyRewardController::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder != nullptr ? holder->getComponent<DailyRewardController>() : nullptr;
}

// Empty fields are kept, so "0,,x" gives three fields and an empty text gives one. The field count
// in parseReward relies on this.
std::vector<std::string> DailyRewardController::splitFields(std::string_view vals) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = vals.find(',', start);
        out.emplace_back(vals.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// On failure the reason goes to why, if given, and the result is empty; on success why is left as
// it was. The value stays as text in the reward and is converted again when paid.
std::optional<DailyRewardController::Reward> DailyRewardController::parseReward(std::string_view vals, std::string* why) {
    auto fail = [why](std::string what) -> std::optional<Reward> {
        if (why != nullptr) *why = std::move(what);
        return std::nullopt;
    };
    const std::vector<std::string> fields = splitFields(vals);
    if (fields.size() != 3) return fail("expected three fields \"type,value,label\", got \"" + std::string(vals) + "\"");
    Reward r;
    const std::optional<int32_t> type = wholeNumber(fields[0]);
    if (!type || *type < 0 || *type > 3) {
        return fail("the type must be 0 (cash), 1 (speed), 2 (rocket fuel) or 3 (launch base), got \"" + fields[0] + "\"");
    }
    r.type = *type;
    r.value = fields[1];
    r.label = fields[2];
    if (r.type == 0) {
        const std::optional<double> cash = amount(r.value);
        if (!cash || *cash < 0) return fail("a cash reward needs an amount of 0 or more, got \"" + r.value + "\"");
    } else {
        const std::optional<int32_t> n = wholeNumber(r.value);
        if (!n) return fail("the value must be a whole number, got \"" + r.value + "\"");
        // Only bases 1 to lastBaseID can be given; for types 1 and 2 a value of 0 is accepted.
        if (r.type == 3 && (*n < 1 || *n > lastBaseID)) {
            return fail("a launch base reward must be base 1 to 3, got " + r.value);
        }
        if (r.type != 3 && *n < 0) return fail("the value must be 0 or more, got " + r.value);
    }
    return r;
}

// The map is walked in ascending order, so a simple counter finds the first gap: with days 0, 1
// and 3, the third row meets expected = 2 and throws. A negative day fails on the first row, and
// an empty table passes.
void DailyRewardController::checkRewardTable(const std::map<int32_t, std::string>& rows, const std::string& source) {
    int32_t expected = 0;
    for (const auto& [day, vals] : rows) {
        if (day != expected) {
            throw AssetError(source + ": day " + std::to_string(expected) + " is missing (days run 0, 1, 2, ... without a gap)");
        }
        std::string why;
        if (!parseReward(vals, &why)) throw AssetError(source + ": day " + std::to_string(day) + ", key 'vals': " + why);
        ++expected;
    }
}

// Days run from the moment the game began, not from midnight: a game started at 18:00 reaches day
// 1 at 18:00 the next day. There is no day when the start is empty or unreadable, or when the
// clock is before it.
std::optional<int> DailyRewardController::dayNumber(std::string_view startedAt, DateTime now) {
    if (startedAt.empty()) return std::nullopt;
    const std::optional<DateTime> start = DateTime::parse(startedAt);
    if (!start || now < *start) return std::nullopt;
    return (now - *start).days();
}

// Points into the reference data's own table, so the caller must not keep it beyond that
// controller's life.
const std::map<int32_t, std::string>* DailyRewardController::rewards() const {
    const ReferenceDataController* reference = ReferenceDataController::getInstance();
    return reference != nullptr ? &reference->rewards : nullptr;
}

void DailyRewardController::start() {
    // Read once here, so ServerController::Instance has to be set before this runs; while the
    // pointer is null, isConditionMet stays false.
    serverController = ServerController::Instance;
    if (offlineEarningUI == nullptr && OfflineController::Instance != nullptr) {
        offlineEarningUI = OfflineController::Instance->offlineEarningUI;
    }
}

// Each check is a reason to wait, not to forfeit: update simply tries again next frame. A missing
// in-game UI blocks the reward, whereas a missing rocket or tutorial controller does not.
bool DailyRewardController::isConditionMet() const {
    if (showing(newGameUI) || showing(offlineEarningUI)) return false;
    // A return to the game is welcomed first: the list waits until the time away is settled.
    if (OfflineController::Instance != nullptr && OfflineController::Instance->holdsAwayInterval()) return false;
    if (serverController == nullptr || !serverController->isReady) return false;
    if (DataController::newGameStartedAt.view().empty()) return false;
    if (UIController::Instance == nullptr || !showing(UIController::Instance->inGameUI)) return false;
    if (RocketController::Instance != nullptr && RocketController::Instance->hasLaunched) return false;
    if (UIController_Tutorial::Instance != nullptr && !UIController_Tutorial::Instance->isInitialTutorialFinished()) {
        return false;
    }
    return true;
}

std::optional<int> DailyRewardController::calculateRewardDayID() const {
    if (serverController == nullptr) return std::nullopt;
    const std::string started = DataController::newGameStartedAt;
    const std::optional<int> day = dayNumber(started, serverController->serverDateTime);
    // An empty result has several causes, but only text that fails to parse is logged.
    // unreadableStart_ remembers that text, so repeated checks do not log it again.
    if (!day && !started.empty() && !DateTime::parse(started) && unreadableStart_ != started) {
        unreadableStart_ = started;
        Log::write("Daily rewards: the game's start time \"" + started + "\" cannot be read; no daily reward");
    }
    return day;
}

bool DailyRewardController::isEligibleForDailyReward() const {
    const std::optional<int> day = calculateRewardDayID();
    const std::map<int32_t, std::string>* table = rewards();
    // Missed days are not made up: with lastDailyReward at 2 and today at day 5, only row 5 is
    // paid. Days past the end of the table find no row and earn nothing.
    return day && table != nullptr && *day > DataController::lastDailyReward && table->count(*day) > 0;
}

void DailyRewardController::update(float dt) {
    if (!isConditionMet()) return;
    // Time counts only while the conditions hold; an interruption pauses the count without
    // resetting it.
    checkDT += dt;
    if (checkDT > checkInterval) {
        if (isEligibleForDailyReward() && !isPopulated && !showing(offlineEarningUI) && !tutorialShowing()) {
            // The day has a value here because isEligibleForDailyReward has just derived one from
            // the same start time and clock.
            const int day = *calculateRewardDayID();
            // The list is filled before giveReward runs, while lastDailyReward still holds the
            // earlier day.
            if (scrollViewController != nullptr) scrollViewController->populateDailyRewardEntries(day);
            if (UIController::Instance != nullptr) UIController::Instance->showDailyRewardUI();
            giveReward(day);
            isPopulated = true;
        }
        // Reset even when nothing was paid, so eligibility is worked out once per interval instead
        // of every frame.
        checkDT = 0;
    }
}

// Does not check whether the day was already paid; update does that through
// isEligibleForDailyReward, and any other caller has to as well.
void DailyRewardController::giveReward(int rewardDayID) {
    const std::map<int32_t, std::string>* table = rewards();
    if (table == nullptr || table->count(rewardDayID) == 0) {
        Log::write("Error rewardDayID not exist in reward list, rewardDayID = " + std::to_string(rewardDayID));
        return;
    }
    std::string why;
    const std::optional<Reward> reward = parseReward(table->at(rewardDayID), &why);
    if (!reward) {
        // The table is checked when the scene is built; a row that still cannot be paid pays nothing.
        Log::write("Daily reward of day " + std::to_string(rewardDayID) + " not paid: " + why);
        return;
    }
    switch (reward->type) {
        case 0:
            // The conversions in these cases can be dereferenced because parseReward has already
            // accepted the same text for the same type.
            DataController::addCash(*amount(reward->value), false);
            break;
        case 1:
            DataController::speedBonus = DataController::speedBonus + *wholeNumber(reward->value);
            break;
        case 2: {
            const auto litres = static_cast<float>(*wholeNumber(reward->value));
            // Capacity and contents grow together: a tank at 50 of 100 with a reward of 20 becomes
            // 70 of 120, so the new fuel always has room.
            DataController::maxFuel = DataController::maxFuel + litres;
            DataController::currentFuel = DataController::currentFuel + litres;
            break;
        }
        case 3:
            // Set outright, unlike the other types, which add to what the player has.
            DataController::baseID = *wholeNumber(reward->value);
            break;
        default:
            break;
    }
    // Reached only after payment; the early returns above leave the day unrecorded.
    DataController::lastDailyReward = rewardDayID;
    Log::write("Daily reward of day " + std::to_string(rewardDayID) + ": " + reward->label);
    // A reward is as deliberate as a purchase: saved with this frame.
    Engine::current().commitSoon();

    const std::string level = TextFormat::toString(static_cast<int>(DataController::level));
    EventSinks::toBoth([&](EventLogController& sink) { sink.logDailyRewardCollect(level, reward->label, reward->value); });
}

void DailyRewardController::dailyRewardButtonOnClick() {
    if (tutorialShowing()) return;
    // Real days start at 0, so -1 stands for no known day, and the list can still be opened before
    // the server clock is ready.
    int today = -1;
    if (serverController != nullptr && serverController->isReady) {
        today = dayNumber(DataController::newGameStartedAt.get(), serverController->serverDateTime).value_or(-1);
    }
    if (scrollViewController != nullptr) scrollViewController->populateDailyRewardEntries(today);
    if (UIController::Instance != nullptr) UIController::Instance->showDailyRewardUI();
}

void DailyRewardController::closeOnClick() {
    if (UIController::Instance != nullptr) {
        UIController::Instance->showInGameUI();
        // A fuel reward changes both maxFuel and currentFuel, so the fuel display is refreshed on
        // the way back to the game.
        UIController::Instance->updateFuelUIComponents();
    }
}
