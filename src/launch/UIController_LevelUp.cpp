/*
 * Presents a completed level and performs the level-up in the middle of doing so. updateLabels()
 * first uses the old level for the launch figures, the title and the counters, then calls
 * levelUpRocket() and reads the level again for the new rocket's name and the events. Moving a
 * step across that call changes which level it sees.
 */
#include "launch/UIController_LevelUp.hpp"

#include <climits>
#include <cmath>
#include <exception>

#include "launch/GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventSinks.hpp"
#include "services/FBController.hpp"
#include "state/DataController.hpp"
#include "ui/SlowCountDisplay.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"

namespace {

// Toward zero, held to the 32-bit range (a NaN gives 0).
int wholePart(double v) {
    // Converting a NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

void UIController_LevelUp::updateLabels() {
    // Cash, distance, record and destinations as the launch flew: before the level-up.
    updateCashLabels();
    updateDistanceLabels();
    updateNewRecord();
    initialiseDestinationGroup();

    const int level = DataController::level;
    if (title) title->text = "Level " + TextFormat::toString(level) + " completed";

    // Clears a multiplier left from before, ahead of the log at the end, which reports the cash
    // times this ratio.
    if (UIController* u = ui()) u->rewardRatio = 1.0;

    showNextRocket(level);

    // The counters get their start and end from the stats before the level-up: speed 40 counts to
    // 45, and a tank of 100 counts to 110. They only display; nothing is saved here.
    const int speed = DataController::maxSpeed;
    if (spd) spd->startCounting(speed, wholePart(static_cast<double>(speed) + 5.0));
    const float tank = DataController::maxFuel;
    if (fuel) fuel->startCounting(wholePart(tank), wholePart(static_cast<double>(tank) + 10.0));

    if (GameController* g = game()) g->levelUpRocket();

    if (SoundController::Instance) SoundController::play(SoundController::Instance->achievement);

    const int newLevel = DataController::level;
    // Names start at level 1, so level 7 uses element 6. The wide type keeps the subtraction from
    // overflowing on a damaged level.
    const long long index = static_cast<long long>(newLevel) - 1;
    if (index >= 0 && index < static_cast<long long>(rocketNames.size())) {
        if (newRocketName) newRocketName->text = rocketNames[static_cast<size_t>(index)];
    } else {
        Log::write("no rocket name for level " + TextFormat::toString(newLevel) + " (names for levels 1 to " +
                   TextFormat::toString(rocketNames.size()) + ")");
    }

    DataController::justLeveledUp = true;

    logLevelUp(newLevel);
}

void UIController_LevelUp::showNextRocket(int level) {
    // Element `level` shows the rocket of the level the launch reaches.
    for (size_t i = 0; i < endStageRockets.size(); ++i) {
        // The old level is already the index of the next rocket: completing level 5 shows element
        // 5, the rocket of level 6. All others are switched off.
        if (endStageRockets[i]) endStageRockets[i]->setActive(level >= 0 && static_cast<size_t>(level) == i);
    }
    if (level >= 0 && static_cast<size_t>(level) < endStageRockets.size()) return;

    // Past the last model the rocket only grows stronger.
    if (!endStageRockets.empty() && endStageRockets.back()) endStageRockets.back()->setActive(true);
    if (newRocketCaption) newRocketCaption->text = "Your rocket is";
    if (newRocketName) newRocketName->text = "Upgraded !";
    if (newLabel) newLabel->text = "";
}

void UIController_LevelUp::logLevelUp(int newLevel) {
    try {
        if (FBController* fb = FBController::Instance) {
            if (newLevel == 10) fb->log_FBStandard_Lv10();
            else if (newLevel == 15) fb->log_FBStandard_Lv15();
            else if (newLevel == 20) fb->log_FBStandard_Lv20();
        }
        EventSinks::toBoth([newLevel](EventLogController& sink) { sink.logLevelUpEvent(newLevel); });
    } catch (const std::exception& e) {
        Log::write(std::string("EventLogController log : ") + e.what());
    }
    // Outside the try block, so the launch is still logged when a level event throws.
    logLaunchFinished();
}
