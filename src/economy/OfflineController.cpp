/*
 * Pays the player for time away, in fuel and cash, and shows the result on the offline earning
 * screen. A status machine moves on in checkState(): countdown, wait for the server clock, wait
 * for the scene, then process(), which measures the absence and has accrue() book it. Fuel goes
 * into the tank and silo at once, while cash waits in the saved game as offlineEarningDue until
 * collectOfflineEarning() pays it out. awaySince_ holds the start of the absence, copied in
 * reset(), because saveLatestPlayedTimeStamp() keeps moving the saved lastTimestamp forward during
 * play. A save that comes while the check is still waiting first books the absence through
 * bankAwayInterval().
 */
#include "economy/OfflineController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "economy/ServerController.hpp"
#include "space/SpaceUIController.hpp"
#include "ui/UIController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

namespace {

using Status = OfflineController::OfflineControllerStatus;

// Caps a single absence and also the summed time shown on the screen.
constexpr float maxAwaySeconds = 172800;  // 48 hours
// The text of a clock that holds no real time yet; saveLatestPlayedTimeStamp() hands it back
// without storing it.
constexpr const char* zeroDateText = "1/1/0001 12:00:00 AM";

bool isActive(const GameObject* object) { return object && object->activeInHierarchy(); }

void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

// Drops the thousands commas first, since strtod would stop at one: "12,500" becomes "12500" and
// gives 12500, not 12. Text that does not start with a number gives 0.
double bonusAmount(const char* text) {
    std::string digits;
    for (const char* c = text; *c; ++c) {
        if (*c != ',') digits += *c;
    }
    return std::strtod(digits.c_str(), nullptr);
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a status added
// without a name. A value outside the enum reads "unknown".
std::string_view OfflineController::statusName(OfflineControllerStatus status) {
    switch (status) {
        case Status::initialCountDown: return "initialCountDown";
        case Status::waitingForServerReady: return "waitingForServerReady";
        case Status::waitingForConditionsMet: return "waitingForConditionsMet";
        case Status::processing: return "processing";
        case Status::errorNotEnoughAwayTime: return "errorNotEnoughAwayTime";
        case Status::exceptionReturnFromSpace: return "exceptionReturnFromSpace";
        case Status::exceptionReturnFromUpgradeUI: return "exceptionReturnFromUpgradeUI";
        case Status::errorParsingLastTimeStamp: return "errorParsingLastTimeStamp";
        case Status::errorLastTimeStampEmpty: return "errorLastTimeStampEmpty";
        case Status::errorLaunched: return "errorLaunched";
        case Status::errorOfflineUIOn: return "errorOfflineUIOn";
        case Status::errorPlayingAd: return "errorPlayingAd";
        case Status::errorReturnFromPlayingAd: return "errorReturnFromPlayingAd";
        case Status::processed: return "processed";
        case Status::onHold: return "onHold";
    }
    return "unknown";
}

void OfflineController::awake() {
    publish();
    reset();
}

void OfflineController::start() {
    if (!serverController) serverController = ServerController::Instance;
    if (!UIController::Instance && SpaceUIController::Instance) {
        // A colony scene: its offline screen's video pays twice and the colony screen comes back.
        colonyVideoReward_ = RewardContinuations::add(RewardType::OfflineEarning,
                                                      "OfflineController.collectOfflineEarning(2)", [this] {
                                                          // Pays double what is due at the moment the video
                                                          // reward arrives, not what was due when this was
                                                          // registered.
                                                          collectOfflineEarning(2.0);
                                                          // Looked up again because the continuation runs
                                                          // later, when the colony screen may no longer be
                                                          // there.
                                                          if (SpaceUIController::Instance)
                                                              SpaceUIController::Instance->showOutsideUI();
                                                      });
    }
}

// Empty until a clock exists and reports ready, so callers wait instead of measuring from a
// meaningless time.
std::optional<DateTime> OfflineController::now() const {
    ServerController* clock = serverController ? serverController : ServerController::Instance;
    if (!clock || !clock->isReady) return std::nullopt;
    return clock->serverDateTime;
}

// A hook the scene did not set answers with whenEmpty. Callers pass true for things that must be
// present and false for screens that block, so a scene lacking a screen is not held up by it.
bool OfflineController::ask(const std::function<bool()>& question, bool whenEmpty) const {
    return question ? question() : whenEmpty;
}

// The waiting states that come before process(). Under an error status or processed, saving a new
// time books nothing, which keeps one absence from being paid twice.
bool OfflineController::holdsAwayInterval() const {
    return currentStatus == Status::initialCountDown || currentStatus == Status::waitingForServerReady ||
           currentStatus == Status::waitingForConditionsMet;
}

// Returns the text now standing as the last-seen time, which is the older saved one when that lies
// ahead of the clock. Returns an empty text, and saves and books nothing, when the clock is not
// ready.
std::string OfflineController::saveLatestPlayedTimeStamp() {
    ServerController* clock = ServerController::Instance;
    if (!clock || !clock->isReady) return {};
    const DateTime current = clock->serverDateTime;
    std::string text = current.toString();
    if (text == zeroDateText) return text;
    // A check that has not paid its away interval yet puts what it owes into the
    // saved amount due first: the time saved next ends that absence.
    if (Instance && Instance->holdsAwayInterval()) Instance->bankAwayInterval(current);
    // A clock set back never moves the last-seen time back: the next absence
    // is measured from the later time, so a changed clock pays nothing twice.
    const auto saved = DateTime::parse(DataController::lastTimestamp.view());
    if (saved && *saved > current && saved->year() >= 2019) {
        text = saved->toString();
    } else {
        DataController::lastTimestamp = text;
    }
    debugLastSavedTimeStamp = text;
    return text;
}

// Books the waiting absence up to the moment the check first saw a ready clock, so play time spent
// waiting is not paid. With awaySince_ at 10:00:00, checkStarted_ at 10:30:00 and a save at
// 10:30:20, it books 1800 seconds, not 1820.
void OfflineController::bankAwayInterval(const DateTime& current) {
    const DateTime until = checkStarted_.value_or(current);
    const std::optional<DateTime> last = DateTime::parse(awaySince_);
    checkStarted_.reset();
    awaySince_ = until.toString();
    // Set before any return below, so that each way out leaves the waiting states and the next
    // save cannot book the same interval again.
    currentStatus = Status::errorNotEnoughAwayTime;
    if (!last) return;  // nothing measurable: the check would not pay it either
    // The absences the check never pays: the flight that just ended, or an advert's.
    if (DataController::isJustFinishedLaunch) {
        DataController::isJustFinishedLaunch = false;
        currentStatus = Status::exceptionReturnFromSpace;
        return;
    }
    if (leftDuringAdvert_ && (DataController::isPlayingAd || DataController::isJustFinishedAd)) {
        DataController::isJustFinishedAd = false;
        currentStatus = Status::errorReturnFromPlayingAd;
        return;
    }
    const float seconds = std::min(static_cast<float>((until - *last).totalSeconds()), maxAwaySeconds);
    // Written as a negated comparison so that a negative span, from a start later than the end, is
    // turned away together with a short one. These are the same limits process() applies.
    if (last->year() < 2019 || !(seconds >= 60)) return;
    log("Away interval kept as due before the last-seen time is saved: " + TextFormat::toString(seconds) + " s");
    accrue(seconds);
    currentStatus = Status::processed;  // the screen opens as soon as the scene can show it
}

// Example: a tank at 90 of 100 with 30 fuel made fills to 100 and sends 20 to the silo. Whatever
// exceeds the silo's maximum size is dropped. A tank already at or above its maximum is left as it
// is, and all the fuel goes to the silo.
void OfflineController::accrue(float seconds) {
    // Fuel: the tank first, what it cannot take goes on to the silo.
    float fuel = 0;
    const double cash = earningFor(seconds, isEarthStage, &fuel);
    const float maxFuel = DataController::maxFuel;
    float toSilo = 0;
    if (DataController::currentFuel < maxFuel) {
        const float tank = DataController::currentFuel + fuel;
        if (tank > maxFuel) {
            toSilo = tank - maxFuel;
            DataController::currentFuel = maxFuel;
        } else {
            DataController::currentFuel = tank;
        }
    } else {
        toSilo = fuel;
    }
    DataController::currentSilo = std::min(DataController::currentSilo + toSilo, DataController::getMaxSiloSize());

    // The cash waits in the saved game until it is collected; an earlier amount
    // not collected yet (the game was closed on the screen) is paid with it.
    DataController::offlineEarningDue = DataController::offlineEarningDue + cash;
    // Records all the fuel made, including any the silo had no room for, so the screen can show
    // more than was stored.
    DataController::offlineEarningFuel = DataController::offlineEarningFuel + fuel;
    // Only the time shown is capped here, not the cash: two uncollected absences of 30 hours show
    // as 48 hours but pay for all 60.
    DataController::offlineEarningAwaySeconds =
        std::min(DataController::offlineEarningAwaySeconds + seconds, maxAwaySeconds);
}

// Begins a new check, at scene start and when the focus returns. awaySince_ must be copied here,
// before the periodic save in checkState() overwrites lastTimestamp.
void OfflineController::reset() {
    timeStampDT = 0;
    diffInSeconds = 0;
    finalOfflineEarning = 0;
    countDownDT = countDownLength;
    debugLastSavedTimeStamp.clear();
    debugLast.clear();
    debugCurrent.clear();
    failedCondition.clear();
    currentStatus = Status::initialCountDown;
    awaySince_ = DataController::lastTimestamp;
    checkStarted_.reset();
    Log::write("Offline Controller reset");
}

void OfflineController::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // The save comes first on purpose. It still sees the old status, so an unpaid absence is
        // booked, and the old leftDuringAdvert_, which belongs to that earlier absence. Setting
        // onHold or the advert flag before it would lose or misjudge that interval.
        saveLatestPlayedTimeStamp();
        leftDuringAdvert_ = DataController::isPlayingAd;
        currentStatus = Status::onHold;
        Log::write("Offline Controller onhold");
        return;
    }
    if (currentStatus == Status::onHold) Log::write("Offline Controller resumed");
    reset();
}

// Runs at most one check per call, however long the frame was.
void OfflineController::update(float dt) {
    updateDT -= dt;
    if (updateDT > 0) return;
    updateDT = updateInterval;
    checkState(Time::deltaTime());
}

// Takes at most one step per check, so process() runs on the check after the conditions were met.
// If the scene keeps the check waiting longer than serverTimeSaveInterval, the periodic save books
// the absence and changes the status; the default branch then offers the cash once the screen can
// open.
void OfflineController::checkState(float frameTime) {
    switch (currentStatus) {
        case Status::initialCountDown:
            countDownDT -= frameTime;
            if (countDownDT <= 0) currentStatus = Status::waitingForServerReady;
            break;
        case Status::waitingForServerReady:
            if (auto t = now()) {
                // Fixes the end of the absence now, so waiting for a tutorial or another screen to
                // close does not lengthen it.
                checkStarted_ = *t;
                currentStatus = Status::waitingForConditionsMet;
            }
            break;
        case Status::waitingForConditionsMet:
            if (isConditionsMet()) currentStatus = Status::processing;
            break;
        case Status::processing: process(); break;
        case Status::onHold: break;
        default:  // 20 to 28 and processed
            offerDueEarning();
            break;
    }
    // The last-seen time is kept during play whatever the check is doing, so
    // only real absences are paid.
    if (currentStatus != Status::onHold) {
        timeStampDT += frameTime;
        if (timeStampDT > serverTimeSaveInterval) {
            saveLatestPlayedTimeStamp();
            // Starts over even when the save did nothing for want of a clock; the next try comes
            // one interval later.
            timeStampDT = 0;
        }
    }
    refreshDebugLabels();
}

void OfflineController::refreshDebugLabels() {
    // Written several times a second: the texts are made only for labels that are there.
    if (debugStatusLabel) setText(debugStatusLabel, "Offline controller : " + std::string(statusName(currentStatus)));
    if (debugSavedServerTimeStamp) {
        setText(debugSavedServerTimeStamp, "Last played (server time) : " + debugLastSavedTimeStamp);
    }
    if (debugFailLabel) setText(debugFailLabel, failedCondition.empty() ? "-" : "Fail reason : " + failedCondition);
}

// Failures come in two kinds. Those that only clear met leave the status alone, so the check asks
// again next time; those that set an error status and return false end this check. failedCondition
// keeps the last reason found, not the first.
bool OfflineController::isConditionsMet() {
    failedCondition.clear();
    bool met = true;
    if (!ask(links.sceneControllerPresent, true)) {
        failedCondition = "Game controller absent";
        met = false;
    }
    if (ask(links.tutorialScreenOn, false)) {
        failedCondition = "Tutorial screen on";
        met = false;
    }
    if (awaySince_.empty()) {
        // The status changes before the save below, so that the save does not try to book an
        // interval that has no start. The time saved gives the next absence a start to measure
        // from.
        currentStatus = Status::errorLastTimeStampEmpty;
        log("Error last time stamp is empty");
        failedCondition = "Last timestamp absent";
        saveLatestPlayedTimeStamp();
        return false;
    }
    std::string why;
    // An unreadable saved time cannot count as later than the clock, so the save below replaces it
    // and the next check has a readable start.
    if (!DateTime::parse(awaySince_, &why)) {
        currentStatus = Status::errorParsingLastTimeStamp;
        log("Error " + awaySince_ + " cannot be parsed : " + why);
        failedCondition = "Last timestamp parse fail";
        saveLatestPlayedTimeStamp();
        return false;
    }
    met = met && now().has_value();
    if (links.playScreenShowing && !links.playScreenShowing()) {
        failedCondition = "InGameUI & RefillUI && LogUI hidden";
        met = false;
    }
    // Unlike the screens that merely delay the check, a launched rocket ends it, and nothing is
    // booked for this absence.
    if (ask(links.rocketLaunched, false)) {
        log("no action while rocket has launched");
        currentStatus = Status::errorLaunched;
        failedCondition = "Rocket launched";
        return false;
    }
    if (!ask(links.initialTutorialFinished, true)) {
        failedCondition = "Initial tutorial not finish";
        met = false;
    }
    if (ask(links.specialFuelUIOn, false)) {
        failedCondition = "Special fuel UI on";
        met = false;
    }
    if (ask(links.timeTravelUIOn, false)) {
        failedCondition = "Time travel UI on";
        met = false;
    }
    if (ask(links.timeTravelRewardUIOn, false)) {
        failedCondition = "Time travel reward UI on";
        met = false;
    }
    if (isActive(offlineEarningUI)) {
        currentStatus = Status::errorOfflineUIOn;
        failedCondition = "Offline Earning UI on";
        return false;
    }
    // The advert checks skip an absence that an advert caused (it took the focus
    // while it played). Any other absence keeps its interval: an advert that is
    // still playing only makes the check wait, and the flag that the advert
    // clean-ups leave behind (also after every failed interstitial load) is
    // just cleared.
    if (DataController::isPlayingAd) {
        failedCondition = "Playing Ad";
        if (leftDuringAdvert_) {
            currentStatus = Status::errorPlayingAd;
            return false;
        }
        met = false;
    }
    if (DataController::isJustFinishedAd) {
        DataController::isJustFinishedAd = false;
        if (leftDuringAdvert_) {
            currentStatus = Status::errorReturnFromPlayingAd;
            failedCondition = "Return from playing Ad";
            return false;
        }
    }
    if (DataController::isJustFinishedLaunch) {
        currentStatus = Status::exceptionReturnFromSpace;
        failedCondition = "Return from launch";
        // Cleared once used, so that one flight cancels only one absence.
        DataController::isJustFinishedLaunch = false;
        return false;
    }
    return met;
}

// Cash is the per-second rate times the seconds, plus on Earth a flat bonus for launch bases 1 to
// 3 that does not grow with the time away. At 2 a second, 100 seconds with a bonus of 50 give 250.
// Any other base adds nothing, which also keeps the index inside the table. fuelMade may be null.
double OfflineController::earningFor(float seconds, bool onEarth, float* fuelMade) {
    if (fuelMade) *fuelMade = seconds * DataController::siloSpeed;
    double cash = DataController::getTotalOfflineEarning_PerSecond() * static_cast<double>(seconds);
    if (onEarth) {
        const int base = DataController::baseID;
        if (base >= 1 && base <= 3) cash += bonusAmount(baseBonusTexts[base - 1]);
    }
    return cash;
}

// Parts that are zero are left out, except the seconds: 3725 gives "1h 2m 5s", 7205 gives "2h 5s"
// and the full 172800 gives "48h 0s (MAX)".
std::string OfflineController::awayTimeText(float s) {
    // A saved or imported value outside 0 to 48 hours reads as its nearest end.
    s = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, maxAwaySeconds);
    const int seconds = static_cast<int>(std::fmod(s, 60.0f));
    const int hours = static_cast<int>(s / 3600.0f);
    const int minutes = static_cast<int>(s / 60.0f) - 60 * hours;
    std::string text = TextFormat::toString(seconds) + "s";
    if (minutes >= 1) text = TextFormat::toString(minutes) + "m " + text;
    if (hours >= 1) text = TextFormat::toString(hours) + "h " + text;
    if (hours == 48) text += " (MAX)";
    return text;
}

void OfflineController::process() {
    const std::optional<DateTime> current = now();
    const std::optional<DateTime> last = DateTime::parse(awaySince_);
    if (!current || !last) {  // the conditions made sure of both; a clock that went away waits
        currentStatus = Status::waitingForServerReady;
        return;
    }
    const DateTime until = checkStarted_.value_or(*current);
    diffInSeconds = static_cast<float>((until - *last).totalSeconds());
    log("Previous played at = " + awaySince_);
    log("current server time = " + until.toString());
    log("diffInSeconds = " + TextFormat::toString(diffInSeconds));
    if (diffInSeconds > maxAwaySeconds) diffInSeconds = maxAwaySeconds;

    // A negative difference counts as too short as well, so a start ahead of the clock pays
    // nothing.
    bool tooShort = diffInSeconds < 60;
    // A start before 2019 is treated as not a real last-seen time; without this test it would pay
    // the full 48 hours.
    if (last->year() < 2019) {
        log("Error Year < 2019 : lastTimestamp=" + last->toString() +
            ", resetting timestamp to current server timestamp");
        saveLatestPlayedTimeStamp();
        diffInSeconds = 0;
        tooShort = true;
    }
    if (tooShort) {
        log("away time less than 60 seconds, no action");
        debugLast = awaySince_;
        debugCurrent = current->toString();
        currentStatus = Status::errorNotEnoughAwayTime;
        return;
    }

    accrue(diffInSeconds);
    checkStarted_.reset();
    showScreen();
    currentStatus = Status::processed;
    // The save is part of building the message, so it happens even when log() writes nothing.
    // Putting this line behind a condition would leave the old last-seen time in place until the
    // next periodic save.
    log("Show OfflineEarnUI, save server time " + saveLatestPlayedTimeStamp());
}

// Shows the saved totals rather than this absence alone, so it serves both a fresh payment and an
// older one still due. Our screen is switched on after the others are hidden, so it stays visible
// whatever the hook hides.
void OfflineController::showScreen() {
    finalOfflineEarning = DataController::offlineEarningDue;
    setText(offlineEarningLabel, "$" + OtherUtilities::addCommaToValue(finalOfflineEarning));
    setText(fuelEarningLabel, TextFormat::fixed1(DataController::offlineEarningFuel.get()) + " fuel");
    setText(awayTimeLabel, awayTimeText(DataController::offlineEarningAwaySeconds));
    if (links.hideAllScreens) links.hideAllScreens();
    if (offlineEarningUI) offlineEarningUI->setActive(true);
}

// Puts the same scene questions as isConditionsMet() but changes no status and clears no flag, so
// it can be asked on every check. A new blocking screen has to be added in both places.
bool OfflineController::canOfferScreen() const {
    if (isActive(offlineEarningUI) || DataController::isPlayingAd) return false;
    if (!ask(links.sceneControllerPresent, true) || ask(links.tutorialScreenOn, false)) return false;
    if (links.playScreenShowing && !links.playScreenShowing()) return false;
    if (ask(links.rocketLaunched, false) || !ask(links.initialTutorialFinished, true)) return false;
    return !ask(links.specialFuelUIOn, false) && !ask(links.timeTravelUIOn, false) &&
           !ask(links.timeTravelRewardUIOn, false);
}

// Only reopens the screen on amounts already booked; no time is measured and no fuel is added
// again.
void OfflineController::offerDueEarning() {
    // Cash earned earlier and not collected yet (the game was closed on the screen,
    // or a video did not play) is offered again as soon as the scene can show it.
    if (DataController::offlineEarningDue <= 0 || !canOfferScreen()) return;
    Log::write("Offline Controller offers the earning not collected yet");
    showScreen();
    currentStatus = Status::processed;
}

// The due amounts are cleared before anything is paid, so a second call finds 0 and pays nothing.
// ratio scales the cash alone, since the fuel was stored when it was booked: 500 due at ratio 2
// pays 1000.
void OfflineController::collectOfflineEarning(double ratio) {
    const double due = DataController::offlineEarningDue;
    DataController::offlineEarningDue = 0.0;
    DataController::offlineEarningFuel = 0.0f;
    DataController::offlineEarningAwaySeconds = 0.0f;
    finalOfflineEarning = 0;
    if (due <= 0) return;
    if (links.cashEffect) links.cashEffect();
    DataController::addCash(due * ratio, false);
}

void OfflineController::collectOnClick() {
    if (offlineEarningUI) offlineEarningUI->setActive(false);
    collectOfflineEarning(1);
    if (links.coinsSound) links.coinsSound();
    if (links.returnToGame) links.returnToGame();
}

// Without a console hook the message reaches neither the console nor the log. Messages that must
// appear regardless go straight to Log::write.
void OfflineController::log(const std::string& message) {
    if (!links.consoleLog) return;
    Log::write(message);
    links.consoleLog(message);
}

void OfflineController::showLogUI() {
    if (logUI) logUI->setActive(true);
}

void OfflineController::closeLogUI() {
    if (logUI) logUI->setActive(false);
    if (links.closeConsoleLog) links.closeConsoleLog();
}
