/*
 * Keeps a fuel reserve that free fills and rewarded videos top up, and shows its state on a button
 * and a screen. A watched video comes back through specialFuelRV_Continue(), which adds fuel and
 * appends the time to a comma-separated record in DataController. refreshUsageTimeStampsList()
 * turns that record into pastUsagesDateTimeList, from which the uses left and the waiting time are
 * worked out, so it has to run before refreshSpecialFuelUI(). The timer in update() repeats both
 * steps, so expired fills drop out without a tap.
 */
#include "economy/UIController_SpecialFuel.hpp"

#include <optional>
#include <string>

#include "economy/ServerController.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/values/TextFormat.hpp"
#include "platform/values/TimeSpan.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "state/DataController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}

void setLabel(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

bool tutorialShowing() {
    return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn();
}

// The game clock's "now"; nothing while the clock has no time yet (it reads the
// zero date until its first frame).
std::optional<DateTime> clockNow() {
    if (!ServerController::available()) return std::nullopt;
    const DateTime now = ServerController::Instance->serverDateTime;
    if (now == DateTime::minValue()) return std::nullopt;
    return now;
}

const TimeSpan oneDay = TimeSpan::fromHours(24);

}  // namespace

void UIController_SpecialFuel::awake() {
    publish();
    specialFuelReward_ = RewardContinuations::add(RewardType::SpecialFuel, "UIController_SpecialFuel.specialFuelRV_Continue", [this] { specialFuelRV_Continue(); });
}

void UIController_SpecialFuel::start() { setActive(specialFuelButton, DataController::level > 3); }

void UIController_SpecialFuel::update(float dt) {
    // The timer starts at 0, so the first frame already refreshes.
    updateDT -= dt;
    if (updateDT > 0) return;
    updateDT = updateInterval;
    refreshUsageTimeStampsList();
    refreshSpecialFuelUI();
}

void UIController_SpecialFuel::specialFuelButtonOnClick() {
    displayInGameUIObjects(false);
    setActive(specialFuelUI, true);
    setActive(specialFuelButton, false);
    if (UIController_TimeTravel::Instance) setActive(UIController_TimeTravel::Instance->timeTravelButton, false);
    refreshUsageTimeStampsList();
    refreshSpecialFuelUI();
}

void UIController_SpecialFuel::closeSpecialFuelUI() {
    if (tutorialShowing()) return;
    // The whole list is shown first and the buttons are set after it, so the level condition below
    // has the last word.
    displayInGameUIObjects(true);
    setActive(specialFuelUI, false);
    setActive(specialFuelButton, true);
    if (UIController_TimeTravel::Instance) {
        setActive(UIController_TimeTravel::Instance->timeTravelButton, DataController::level > 7);
    }
}

void UIController_SpecialFuel::freeFillOnClick() {
    if (tutorialShowing()) return;
    // This fill is not written to the record, so it takes nothing from the daily video allowance.
    DataController::specialFuelReserve = DataController::specialFuelReserve + 1;
    refreshSpecialFuelUI();
}

void UIController_SpecialFuel::specialFuelRVWatch() {
    const std::string level = TextFormat::toString(static_cast<int>(DataController::level));
    const std::string silo = TextFormat::toString(DataController::currentSilo.get());
    EventSinks::toBoth([&](EventLogController& sink) { sink.logSpecialFuel(level, silo, "SpecialFuel"); });
    if (ALMAXController::Instance) {
        ALMAXController::Instance->showRewardAd(RewardType::SpecialFuel);
    } else {
        Log::write("Special fuel: no ad controller to show the video");
    }
}

void UIController_SpecialFuel::specialFuelRV_Continue() {
    // The fuel is granted even when the clock has no time; only the record entry is then left out.
    DataController::specialFuelReserve = DataController::specialFuelReserve + 1;
    recordSpecialFuelUsed();
    refreshUsageTimeStampsList();
    refreshSpecialFuelUI();
}

void UIController_SpecialFuel::recordSpecialFuelUsed() {
    const std::optional<DateTime> now = clockNow();
    if (!now) {
        Log::write("Special fuel: the clock has no time yet; this fill is not recorded");
        return;
    }
    std::string record = DataController::lastSpecialFuelBoostTimeStamps;
    if (!record.empty()) record += ",";
    record += now->toString();
    DataController::lastSpecialFuelBoostTimeStamps = record;
}

void UIController_SpecialFuel::displayInGameUIObjects(bool show) {
    for (GameObject* obj : objectsToHide) setActive(obj, show);
}

void UIController_SpecialFuel::refreshUsageTimeStampsList() {
    const std::optional<DateTime> now = clockNow();
    const std::string saved = DataController::lastSpecialFuelBoostTimeStamps;
    std::vector<DateTime> kept;
    std::string rewritten;
    size_t start = 0;
    // Walks the pieces between commas: in a text of 3 characters with a comma at 1, pieces start
    // at 0 and 2, then start becomes 4 and the loop ends. The empty() test keeps an empty record
    // from being parsed as one blank piece.
    while (start <= saved.size() && !saved.empty()) {
        size_t comma = saved.find(',', start);
        if (comma == std::string::npos) comma = saved.size();
        const std::optional<DateTime> t = DateTime::parse(std::string_view(saved).substr(start, comma - start));
        start = comma + 1;
        if (!t) continue;
        if (now) {
            const TimeSpan age = *now - *t;
            // A fill exactly 24 hours old no longer counts. One dated up to 24 hours ahead still
            // counts as a use, so a small step back of the clock hands out no extra fills.
            if (age >= oneDay || age < -oneDay) continue;
        }
        kept.push_back(*t);
        if (!rewritten.empty()) rewritten += ",";
        rewritten += t->toString();
    }
    pastUsagesDateTimeList = kept;
    // Without a clock the ages are unknown: the record stays as it was saved.
    if (now && rewritten != saved) DataController::lastSpecialFuelBoostTimeStamps = rewritten;
}

int UIController_SpecialFuel::getBoostLeft() const {
    // With 4 allowed and 3 fills recorded this is 1. More entries than allowed make it negative,
    // which the caller treats as none left.
    return maxBoostPerDay - static_cast<int>(pastUsagesDateTimeList.size());
}

float UIController_SpecialFuel::hoursUntilUseReturns() const {
    const std::optional<DateTime> now = clockNow();
    if (pastUsagesDateTimeList.empty() || !now) return 0;
    // Entries stand in the order they were written, which a clock set back can make differ from
    // time order, so the whole list is searched. An earliest fill at 10:00 yesterday, seen at
    // 07:30 today, gives 2.5 hours.
    DateTime earliest = pastUsagesDateTimeList.front();
    for (const DateTime& t : pastUsagesDateTimeList) {
        if (t < earliest) earliest = t;
    }
    const float hours = static_cast<float>((earliest + oneDay - *now).totalMinutes()) / 60.0f;
    return hours > 0 ? hours : 0;
}

void UIController_SpecialFuel::refreshSpecialFuelUI() {
    const bool full = DataController::specialFuelReserve > 0;
    if (specialFuelSprite) {
        Transform& t = specialFuelSprite->transform();
        if (!gaugeBottomKnown_) {
            // The bottom edge is read once, before the height is first changed. With y 0 and
            // height 232 it is -116; the empty height of 20 then puts the centre at -106, and the
            // bottom stays in place.
            gaugeBottom_ = t.localPosition.y - specialFuelSprite->size.y / 2;
            gaugeBottomKnown_ = true;
        }
        specialFuelSprite->size.y = static_cast<float>(full ? fuelFullY : fuelEmptyY);
        t.localPosition.y = gaugeBottom_ + specialFuelSprite->size.y / 2;
    }

    // Everything is hidden first, so each early return below leaves on just the groups of its own
    // state. The order of the checks is the priority: a free fill is offered even when the reserve
    // is full.
    for (GameObject* g : {sfFullGroup, sfButtonCountDownGroup, sfButtonFreeFillGroup, sfButtonUsageGroup,
                          internetRequiredGroup, sfUICountDownGroup, RVButtonGroup, sfUIFreeFillGroup}) {
        setActive(g, false);
    }

    if (!clockNow()) {
        setActive(internetRequiredGroup, true);
        return;
    }
    if (DataController::specialFuelFreeFill > 0) {
        setActive(sfButtonFreeFillGroup, true);
        setActive(sfUIFreeFillGroup, true);
        return;
    }
    if (full) {
        setActive(sfFullGroup, true);
        return;
    }
    const int left = getBoostLeft();
    if (left <= 0) {
        setActive(sfButtonCountDownGroup, true);
        setActive(sfUICountDownGroup, true);
        const float h = hoursUntilUseReturns();
        setLabel(onCoolDownTimeLeftLabel, TextFormat::fixed1(h) + " hrs");
        // Hours and minutes are cut, not rounded: 2.5 becomes 2 and 30, shown as 2:30.
        const int whole = static_cast<int>(h);
        const int minutes = static_cast<int>((h - static_cast<float>(whole)) * 60.0f);
        setLabel(sfButtonCoolDownTimeLeftLabel, TextFormat::toString(whole) + ":" + TextFormat::toString(minutes));
        return;
    }
    setActive(sfButtonUsageGroup, true);
    setActive(RVButtonGroup, true);
    setLabel(remainingCountLabel, TextFormat::toString(left) + " left");
    setLabel(sfButtonUsageLeftLabel, TextFormat::toString(left));
}
