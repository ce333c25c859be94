/*
 * Computes prices and income from the colony row of the current Stage and writes levels and income
 * back to that row. awake also lends the two price formulas to the event log through callbacks,
 * and onDestroy withdraws them. After a change of building or system level the caller must run
 * updateIncomePerSecond, because the stored income does not follow the levels by itself.
 */
#include "space/SpaceSceneController.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventLogController.hpp"
#include "services/EventSinks.hpp"
#include "state/OtherUtilities.hpp"

const SpaceSceneController::Colony* SpaceSceneController::colony(Stage::StageType type) {
    return ColonyTable::ofStage(type);
}

const SpaceSceneController::Colony* SpaceSceneController::currentColony() {
    return Stage::Instance ? colony(Stage::Instance->type) : nullptr;
}

double SpaceSceneController::incomePerSecond(const Colony& c, int L, int S) {
    // Each system level adds one percent and building level 1 earns the base: with a base of
    // 86400, growth 2, L = 3 and S = 10 this is 1.1 * 4 * 86400 / 86400 = 4.4 a second.
    return (S / 100.0 + 1.0) * (std::pow(c.incomeGrowth, static_cast<double>(L - 1)) * c.baseDailyIncome) / 24.0 /
           60.0 / 60.0;
}

double SpaceSceneController::buildCost(const Colony& c, int n) {
    const int exponent = n - 1;  // an integer, then widened
    // With a base of 100 and growth 1.5, n = 3 costs 1.5 squared times 100, or 225.
    return std::pow(c.costGrowth, static_cast<double>(exponent)) * c.baseBuildCost;
}

void SpaceSceneController::awake() {
    publish();
    // The callbacks look Instance up at each call instead of capturing this, so without a
    // controller they answer 0.
    EventLogController::colonyPrices.buildModuleCost = [](int level) {
        return SpaceSceneController::Instance ? SpaceSceneController::Instance->getBuildSpaceModuleCost(level) : 0.0;
    };
    EventLogController::colonyPrices.upgradeSystemCost = [](int level) {
        return SpaceSceneController::Instance ? SpaceSceneController::Instance->getUpgradeSpaceSystemCost(level) : 0.0;
    };
}

void SpaceSceneController::onDestroy() {
    // When another controller is already published, the callbacks are left for it.
    if (Instance == this || Instance == nullptr) {
        EventLogController::colonyPrices = {};
    }
}

void SpaceSceneController::start() { logVisit(); }

int SpaceSceneController::getColonySystemLevel() const {
    const Colony* c = currentColony();
    return c ? c->systemLevel.get() : 1;
}

void SpaceSceneController::setCoreLevel(int level) {
    if (const Colony* c = currentColony()) c->systemLevel = level;
}

void SpaceSceneController::updateIncomePerSecond() {
    if (const Colony* c = currentColony()) {
        c->income = incomePerSecond(*c, c->level.get(), c->systemLevel.get());
    }
}

double SpaceSceneController::getBuildSpaceModuleCost(int level_1_based) const {
    const Colony* c = currentColony();
    return c ? buildCost(*c, level_1_based) : 0.0;
}

double SpaceSceneController::getUpgradeSpaceSystemCost(int level_1_based) const {
    return getBuildSpaceModuleCost(level_1_based) * 1.5;
}

void SpaceSceneController::gameFinishCheck(int maxTroopLevel, GameObject* gameFinishPanel) {
    if (alphaTroopLevel < maxTroopLevel || isGameFinished) return;
    if (gameFinishPanel) gameFinishPanel->setActive(true);
    isGameFinished = true;
    EventSinks::toBothSocialFirst([](EventLogController& sink) { sink.logGameFinish(); });
}

void SpaceSceneController::logVisit() {
    const Colony* c = currentColony();
    if (!c) return;
    // This level is the inherited one, not the row's building level.
    const std::string lv = TextFormat::toString(level.get());
    const std::string cashText = TextFormat::toString(cash.get());
    const std::string income = TextFormat::toString(c->income.get());
    EventSinks::toBoth([&](EventLogController& sink) { sink.logColonyVisit(*c, lv, cashText, income); });
}
