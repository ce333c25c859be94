/*
 * Runs the time-travel offer, in which rewarded videos pay the income of several launches at once.
 * The saved TT_RV_WatchCount is the state everything follows: 0 offers x5, 1 offers x10, 2 and 3
 * the two videos of x40, and 4 the cool-down. A click method logs and requests a video; the
 * continuation registered for that reward type in awake() pays, moves the count on and refreshes.
 * refreshUIContents() rebuilds the panels from the count, the clock and the ad state, and also
 * starts and ends the cool-down, so update() repeats it at intervals.
 */
#include "economy/UIController_TimeTravel.hpp"

#include <algorithm>
#include <optional>

#include "economy/ServerController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "launch/GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/sdk/CollectEffect.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "platform/values/TimeSpan.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/ScaleChange.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// Scene references may be unset, so this and setLabel() skip a null pointer and callers need no
// test of their own.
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

// One row per number of destinations reached: the launches added to every reward, the local y the
// performance bar rises to, and the next goal's text.
struct PerformanceRow {
    int bonus;
    float target;
    const char* objective;
};

// Indexed directly by getPerformanceLevel(), which can return the colony count itself, so the
// table needs one row more than there are colonies.
const PerformanceRow performanceRows[] = {
    {0, 0.488f, "Reach Outer Space"}, {2, 0.89f, "Reach Moon"},  {4, 1.38f, "Reach Mars"},
    {6, 1.91f, "Reach Pluto"},        {8, 2.55f, "Reach Alpha"}, {10, 2.972f, "MAX"},
};

}  // namespace

// The x40 offer has two reward types because its videos end differently: the first only advances
// the count, the second pays.
void UIController_TimeTravel::awake() {
    publish();
    x5Reward_ = RewardContinuations::add(RewardType::TT_RV_x5, "UIController_TimeTravel.RVx5_Continue", [this] { RVx5_Continue(); });
    x10Reward_ = RewardContinuations::add(RewardType::TT_RV_x10, "UIController_TimeTravel.RVx10_Continue", [this] { RVx10_Continue(); });
    x40_1Reward_ = RewardContinuations::add(RewardType::TT_RV_x40_1, "UIController_TimeTravel.RVx40_1_Continue", [this] { RVx40_1_Continue(); });
    x40_2Reward_ = RewardContinuations::add(RewardType::TT_RV_x40_2, "UIController_TimeTravel.RVx40_2_Continue", [this] { RVx40_2_Continue(); });
}

// The button shows from level 8.
void UIController_TimeTravel::start() { setActive(timeTravelButton, DataController::level > 7); }

void UIController_TimeTravel::update(float dt) {
    updateDT -= dt;
    if (updateDT <= 0) {
        updateDT = updateInterval;
        refreshUIContents();
        refreshUsageLeft();
    }
    // Amounts that went stale while the screen was hidden are written in the first frame that
    // finds it visible, without waiting for the interval.
    if (earnLabelsStale_ && timeTravelUI && timeTravelUI->activeInHierarchy()) writeEarnLabels();

    // The bar moves only while the screen is visible, so the player sees the whole rise. Its
    // target is compared with the local y, whatever the field's name says. The min() stops the
    // last step exactly on the target, which then ends the movement; a bar already above the
    // target ends it at once.
    if (movePerfBar && performanceBar && timeTravelUI && timeTravelUI->activeInHierarchy()) {
        Vec3& at = performanceBar->transform().localPosition;
        if (at.y < targetBarXPosition) {
            at.y = std::min(targetBarXPosition, at.y + barMoveSpeed * dt);
            sparkleDT -= dt;
            if (sparkleDT <= 0) {
                sparkleDT = sparkleInterval;
                if (sparkleFX && performanceBarFXPosition) {
                    instantiate(sparkleFX, timeTravelUI, performanceBarFXPosition->transform().position());
                }
            }
        }
        if (at.y >= targetBarXPosition) movePerfBar = false;
    }
}

// The pointer difference is the row's index, which holds only while firstUnvisited() points into
// the same table as all(). With the first two colonies visited it gives 2, the row with bonus 4
// and "Reach Mars"; with none left it gives the colony count.
int UIController_TimeTravel::getPerformanceLevel() {
    // The number of destinations reached in order: the first colony not reached yet.
    const auto colonies = ColonyTable::all();
    const ColonyRow* next = ColonyTable::firstUnvisited();
    return static_cast<int>(next ? next - colonies.data() : colonies.size());
}

// The bonus adds launches instead of multiplying: with launchBonus 4, the x10 offer pays 14 times
// the best launch. Without a GameController it is 0. Run updatePerformanceBonus() first, since it
// sets launchBonus.
double UIController_TimeTravel::rewardFor(int multiple) const {
    const double best = GameController::Instance ? GameController::Instance->calculateMaxCashEarn_ForTimeTravelOnly() : 0.0;
    return best * static_cast<double>(launchBonus + multiple);
}

void UIController_TimeTravel::timeTravelButtonOnClick() {
    displayInGameUIObjects(false);
    // Shown before the refresh, so that refreshUIContents() finds the screen visible and writes
    // the amounts right away.
    setActive(timeTravelUI, true);
    setActive(timeTravelButton, false);
    if (UIController_SpecialFuel::Instance) setActive(UIController_SpecialFuel::Instance->specialFuelButton, false);
    refreshUIContents();
    refreshUsageLeft();
}

void UIController_TimeTravel::closeTimeTravelUI() {
    // The tutorial keeps the screen open: closing does nothing until it has gone.
    if (tutorialShowing()) return;
    displayInGameUIObjects(true);
    setActive(timeTravelUI, false);
    setActive(timeTravelButton, true);
    if (UIController_SpecialFuel::Instance) {
        setActive(UIController_SpecialFuel::Instance->specialFuelButton, DataController::level > 3);
    }
}

// Called on the tap, before the request, so it counts videos asked for and not videos watched.
void UIController_TimeTravel::logVideo(const std::string& location) {
    const std::string level = TextFormat::toString(static_cast<int>(DataController::level));
    const std::string silo = TextFormat::toString(DataController::currentSilo.get());
    EventSinks::toBoth([&](EventLogController& sink) { sink.logTimeMachine(level, silo, location); });
}

namespace {
// Without an ad controller nothing is requested and the watch count stays as it is.
void requestVideo(RewardType type) {
    if (ALMAXController::Instance) {
        ALMAXController::Instance->showRewardAd(type);
    } else {
        Log::write("Time travel: no ad controller to show the video");
    }
}
}  // namespace

void UIController_TimeTravel::RVx5_OnClick() {
    logVideo("TimeTravel_RV_x5");
    requestVideo(RewardType::TT_RV_x5);
}

void UIController_TimeTravel::RVx10_OnClick() {
    logVideo("TimeTravel_RV_x10");
    requestVideo(RewardType::TT_RV_x10);
}

// Only counts 2 and 3 belong to this offer; at any other count a tap neither logs nor requests
// anything.
void UIController_TimeTravel::RVx40_OnClick() {
    const int count = DataController::TT_RV_WatchCount;
    if (count == 2) {
        logVideo("TimeTravel_RV_x40_1");
        requestVideo(RewardType::TT_RV_x40_1);
    } else if (count == 3) {
        logVideo("TimeTravel_RV_x40_2");
        requestVideo(RewardType::TT_RV_x40_2);
    }
}

void UIController_TimeTravel::RVx5_Continue() {
    // The bonus of the destinations reached counts even when the screen was never refreshed.
    updatePerformanceBonus();
    reward(5, rewardFor(5));
    // Set to a fixed step, not incremented, and before the refresh, which chooses its panels by
    // this value.
    DataController::TT_RV_WatchCount = 1;
    refreshUIContents();
    refreshUsageLeft();
}

void UIController_TimeTravel::RVx10_Continue() {
    updatePerformanceBonus();
    reward(10, rewardFor(10));
    DataController::TT_RV_WatchCount = 2;
    refreshUIContents();
    refreshUsageLeft();
}

// Half of the x40 offer: it pays nothing and leaves the screen open, which then reads "1/2
// completed".
void UIController_TimeTravel::RVx40_1_Continue() {
    DataController::TT_RV_WatchCount = 3;
    refreshUIContents();
    refreshUsageLeft();
}

void UIController_TimeTravel::RVx40_2_Continue() {
    updatePerformanceBonus();
    reward(40, rewardFor(40));
    // Step 4 starts the cool-down, but only in a refresh that has a clock and a ready ad. If the
    // one below has neither, a later one does it and the day counts from then.
    DataController::TT_RV_WatchCount = 4;
    refreshUIContents();
    refreshUsageLeft();
}

void UIController_TimeTravel::reward(int launchCount, double amount) {
    // Earned now: credited at once, without the income boost.
    DataController::addCash(amount, false);
    setLabel(rewardUICountLabel, TextFormat::toString(launchCount) + " Launches later...");
    setLabel(rewardUIAmountLabel, "$" + OtherUtilities::addCommaToValue(amount));
    if (rocketsParent) {
        // Rocket models are matched by name and capped at 30, so level 35 shows Rocket_Level_30.
        const int level = std::min(static_cast<int>(DataController::level), 30);
        const std::string shown = "Rocket_Level_" + TextFormat::toString(level);
        for (GameObject* child : rocketsParent->children()) child->setActive(child->name() == shown);
        if (auto* scale = rocketsParent->getComponent<ScaleChange>()) scale->status = ScaleChange::Status::start;
    }
    setActive(timeTravelUI, false);
    setActive(TTRewardUI, true);
    rewardAmount = amount;
}

// Only plays the effect and returns to the offers; reward() has already credited the cash, so a
// missing effect or a zero icon count loses nothing.
void UIController_TimeTravel::collectionOnClick() {
    if (cec && FXMoneyCount > 0) {
        // The callback looks the controller up through Instance and captures no pointer, as the
        // icons may land after this call has long returned.
        cec->play(CollectEffect::CollectionType::Cash, FXMoneyCount, cecStart, cecEnd, [] {
            if (UIController_TimeTravel::Instance) UIController_TimeTravel::Instance->addTimeTravelCash();
        });
    }
    refreshUIContents();
    refreshUsageLeft();
    // Shown after the refresh, which therefore only marked the amounts stale; the next update()
    // writes them.
    setActive(timeTravelUI, true);
    setActive(TTRewardUI, false);
}

// Adds no cash despite its name: it counts landed icons and plays the coin sound on the first.
void UIController_TimeTravel::addTimeTravelCash() {
    ++iconsLanded_;
    if (iconsLanded_ == 1 && SoundController::Instance) SoundController::play(SoundController::Instance->coins);
}

void UIController_TimeTravel::enableRVx5FREE() {
    setActive(RV_x5, false);
    setActive(RV_x5_FREE, true);
}

void UIController_TimeTravel::displayInGameUIObjects(bool show) {
    for (GameObject* obj : objectsToHide) setActive(obj, show);
}

void UIController_TimeTravel::writeEarnLabels() {
    setLabel(earn_x5_Label, "$" + OtherUtilities::addCommaToValue(rewardFor(5)));
    setLabel(earn_x10_Label, "$" + OtherUtilities::addCommaToValue(rewardFor(10)));
    setLabel(earn_x40_Label, "$" + OtherUtilities::addCommaToValue(rewardFor(40)));
    earnLabelsStale_ = false;
}

void UIController_TimeTravel::hideAll() {
    // RV_x5_FREE is left out on purpose of the state it carries: its active flag is what
    // refreshUIContents() reads to know that the free offer is on. TTButtonCoolDownGroup is not
    // hidden either, so it keeps its last state while connecting.
    for (GameObject* obj : {RV_x5, RV_x10, RV_x40, claimed_x5, claimed_x10, claimed_x40, lock_x10, lock_x40,
                            onCoolDownGroup, connectingGroup}) {
        setActive(obj, false);
    }
}

// Writes the same remaining time in two forms: 90 minutes gives h = 1.5, shown as "1.5 hrs" on the
// screen and "1:30" on the button.
void UIController_TimeTravel::writeCoolDown(const DateTime& end, const DateTime& now) {
    setActive(onCoolDownGroup, true);
    setActive(TTButtonCoolDownGroup, true);
    float h = static_cast<float>((end - now).totalMinutes()) / 60.0f;
    if (!(h > 0)) h = 0;
    setLabel(coolDownGroupLabel, "Available in\n\n" + TextFormat::fixed1(h) + " hrs");
    const int whole = static_cast<int>(h);
    const int minutes = static_cast<int>((h - static_cast<float>(whole)) * 60.0f);
    setLabel(TTButtonCoolDownLabel, TextFormat::toString(whole) + ":" + TextFormat::toString(minutes));
}

void UIController_TimeTravel::refreshUIContents() {
    hideAll();
    const std::optional<DateTime> now = clockNow();
    // Returning here leaves the saved count and cool-down untouched, so a missing clock can never
    // end a cool-down.
    if (!now || !ALMAXController::Instance || !ALMAXController::Instance->isRewardAdReady) {
        setActive(connectingGroup, true);
        return;
    }
    updatePerformanceBonus();
    // With no screen object the amounts are written at once, because update() would never find it
    // visible and write them later.
    if (!timeTravelUI || timeTravelUI->activeInHierarchy()) {
        writeEarnLabels();
    } else {
        earnLabelsStale_ = true;
    }

    const std::string coolDown = DataController::TTCoolDownFinishTimeStamps;
    if (!coolDown.empty()) {
        const std::optional<DateTime> end = DateTime::parse(coolDown);
        if (end && *end > *now) {
            writeCoolDown(*end, *now);
            // The step panels stay hidden during the cool-down, and the bars and backgrounds keep
            // the state they had.
            return;
        }
        // Over, or unreadable (which counts as over): a new cycle starts.
        if (!end) Log::write("Time travel: unreadable cool-down \"" + coolDown + "\" counts as over");
        // The end and the count are cleared together: a count left at 4 with an empty end would
        // start another cool-down further down.
        DataController::TTCoolDownFinishTimeStamps = std::string();
        DataController::TT_RV_WatchCount = 0;
    }
    setActive(onCoolDownGroup, false);
    setActive(TTButtonCoolDownGroup, false);

    const int count = DataController::TT_RV_WatchCount;
    // activeSelf() ignores the parents, so the free offer still counts while the screen is closed.
    const bool freeOffered = RV_x5_FREE && RV_x5_FREE->activeSelf();
    if (count <= 0) {
        setActive(RV_x5, !freeOffered);
        setActive(lock_x10, true);
        setActive(lock_x40, true);
        setLabel(x40_RV_WatchCount, "0/2 completed");
    } else if (count == 1) {
        setActive(claimed_x5, true);
        setActive(RV_x10, true);
        setActive(lock_x40, true);
        setLabel(x40_RV_WatchCount, "0/2 completed");
    } else if (count == 2 || count == 3) {
        setActive(claimed_x5, true);
        setActive(claimed_x10, true);
        setActive(RV_x40, true);
        setLabel(x40_RV_WatchCount, count == 2 ? "0/2 completed" : "1/2 completed");
    } else {
        // The first refresh after the last video arrives here and saves an end one day ahead;
        // later refreshes read that text back and return earlier while it lies in the future.
        DateTime end = now->addDays(1);
        if (DataController::TTCoolDownFinishTimeStamps.get().empty()) {
            DataController::TTCoolDownFinishTimeStamps = end.toString();
        } else if (auto saved = DateTime::parse(DataController::TTCoolDownFinishTimeStamps.get())) {
            end = *saved;
        }
        setLabel(x40_RV_WatchCount, "2/2 completed");
        writeCoolDown(end, *now);
    }

    // Counts 2 and 3 are both the x40 stage and light the same entry: counts 0, 1, 2, 3, 4 light
    // 0, 1, 2, 2, 3. Lists shorter than four are allowed.
    const int c = count == 3 ? 2 : std::max(count, 0);
    const size_t lit = static_cast<size_t>(std::min(c, 3));
    for (size_t i = 0; i < 4; ++i) {
        if (i < vBars.size()) setActive(vBars[i], i == lit);
        if (i < BGs.size()) setActive(BGs[i], i == lit);
    }
}

// Needs neither clock nor ad, unlike refreshUIContents(). Count 0 shows 3 and count 2 shows 1;
// count 4, the cool-down, hides the group.
void UIController_TimeTravel::refreshUsageLeft() {
    const int count = DataController::TT_RV_WatchCount;
    if (count >= 0 && count <= 3) {
        setActive(usageGroup, true);
        setLabel(usageCountLabel, TextFormat::toString(3 - count));
    } else {
        setActive(usageGroup, false);
    }
}

// Does its work once; while performanceBonusUpdated is set, later calls return and launchBonus
// stays fixed.
void UIController_TimeTravel::updatePerformanceBonus() {
    if (performanceBonusUpdated) return;
    const int level = getPerformanceLevel();
    const PerformanceRow& row = performanceRows[level];
    setLabel(increaseObjective, row.objective);
    targetBarXPosition = row.target;
    launchBonus = row.bonus;
    // A level already seen puts the bar straight in place. A new one lets update() raise it from
    // where it stands, and is saved at once so that the rise is not repeated next time.
    if (level == DataController::TT_LastPerfLvl) {
        if (performanceBar) performanceBar->transform().localPosition = Vec3{0, targetBarXPosition, 0};
    } else {
        movePerfBar = true;
        DataController::TT_LastPerfLvl = level;
    }
    performanceBonusUpdated = true;
}
