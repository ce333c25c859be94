/*
 * Holds the colonies' economy table and works out prices and incomes from it. The scene's stage
 * type picks a row, and the row's pointers say which saved levels to read and which saved income
 * to write, so the methods need no case per colony. awake also lends the price functions to the
 * event log, and onDestroy takes them back. The income is stored, not worked out on reading, so
 * updateIncomePerSecond has to follow each level change.
 */
#include "space/SpaceSceneController.hpp"

#include <array>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventLogController.hpp"
#include "services/EventSinks.hpp"
#include "state/OtherUtilities.hpp"

namespace {

// The growth factors are single-precision values widened to double, except
// Alpha's income growth, which is exactly 1.5.
constexpr double f(float v) { return static_cast<double>(v); }

const std::array<SpaceSceneController::Colony, 5>& table() {
    using DC = DataController;
    // Built on the first call and kept for the rest of the program, so the Colony pointers handed
    // out stay valid. A new colony needs a row here and a case in logVisit.
    static const std::array<SpaceSceneController::Colony, 5> rows = {{
        {Stage::StageType::SpaceStation, "Research Server", OtherUtilities::converToDouble("18,340"), f(1.31f),
         OtherUtilities::converToDouble("1,834"), f(1.32f), &DC::spaceStationLevel, &DC::systemCoreLevel,
         &DC::spaceStationIncome},
        {Stage::StageType::Moon, "Tourist Center", OtherUtilities::converToDouble("3,207,865"), f(1.388f),
         OtherUtilities::converToDouble("320,787"), f(1.405f), &DC::moonColonyLevel, &DC::moonSystemLevel,
         &DC::moonIncome},
        {Stage::StageType::Mars, "Mars Mine", OtherUtilities::converToDouble("50,152,104,424"), f(1.405f),
         OtherUtilities::converToDouble("5,015,210,442"), f(1.405f), &DC::marsColonyLevel, &DC::marsSystemLevel,
         &DC::marsIncome},
        {Stage::StageType::Pluto, "Turrent System", OtherUtilities::converToDouble("40,092,079,676,292,000"), f(1.445f),
         OtherUtilities::converToDouble("4,009,207,967,629,200"), f(1.394f), &DC::plutoStationLevel,
         &DC::plutoSystemLevel, &DC::plutoIncome},
        {Stage::StageType::Alpha, "Troops Weapon",
         OtherUtilities::converToDouble("801,405,549,799,243,000,000,000"), 1.5,
         OtherUtilities::converToDouble("80,140,554,979,924,300,000,000"), f(1.505f), &DC::alphaTroopLevel,
         &DC::alphaSystemLevel, &DC::alphaIncome},
    }};
    return rows;
}

}  // namespace

const SpaceSceneController::Colony* SpaceSceneController::colony(Stage::StageType type) {
    for (const Colony& c : table()) {
        if (c.type == type) return &c;
    }
    return nullptr;
}

const SpaceSceneController::Colony* SpaceSceneController::currentColony() {
    return Stage::Instance ? colony(Stage::Instance->type) : nullptr;
}

// Each system level adds one percent to the day's income. For the space station with L = 2 and S =
// 10: 18,340 * 1.31 * 1.10 is about 26,428 a day, or 0.306 per second.
double SpaceSceneController::incomePerSecond(const Colony& c, int L, int S) {
    return (S / 100.0 + 1.0) * (std::pow(c.incomeGrowth, static_cast<double>(L - 1)) * c.baseDailyIncome) / 24.0 /
           60.0 / 60.0;
}

// The first module has exponent 0 and costs the base price. For the space station that gives
// 1,834, then about 2,421 and 3,196 for the second and third.
double SpaceSceneController::buildCost(const Colony& c, int n) {
    const int exponent = n - 1;  // an integer, then widened
    return std::pow(c.costGrowth, static_cast<double>(exponent)) * c.baseBuildCost;
}

void SpaceSceneController::awake() {
    publish();
    // Captures no object and looks up Instance when called, so the price is 0 once no controller
    // is published.
    EventLogController::colonyPrices.buildModuleCost = [](int level) {
        return SpaceSceneController::Instance ? SpaceSceneController::Instance->getBuildSpaceModuleCost(level) : 0.0;
    };
    EventLogController::colonyPrices.upgradeSystemCost = [](int level) {
        return SpaceSceneController::Instance ? SpaceSceneController::Instance->getUpgradeSpaceSystemCost(level) : 0.0;
    };
}

void SpaceSceneController::onDestroy() {
    // If another controller has already published itself, the hooks now serve that one and must
    // stay.
    if (Instance == this || Instance == nullptr) {
        EventLogController::colonyPrices = {};
    }
}

void SpaceSceneController::start() { logVisit(); }

// Without a colony the level counts as 1, not 0.
int SpaceSceneController::getColonySystemLevel() const {
    const Colony* c = currentColony();
    return c ? c->systemLevel->get() : 1;
}

void SpaceSceneController::setCoreLevel(int level) {
    if (const Colony* c = currentColony()) *c->systemLevel = level;
}

// Reads both levels from the saved values, so the new level must be stored before this is called.
void SpaceSceneController::updateIncomePerSecond() {
    if (const Colony* c = currentColony()) {
        *c->income = incomePerSecond(*c, c->buildingLevel->get(), c->systemLevel->get());
    }
}

double SpaceSceneController::getBuildSpaceModuleCost(int level_1_based) const {
    const Colony* c = currentColony();
    return c ? buildCost(*c, level_1_based) : 0.0;
}

// SpaceUIController works out the same 1.5 times the module price itself, for the purchase and for
// its label; a change here must be made there too.
double SpaceSceneController::getUpgradeSpaceSystemCost(int level_1_based) const {
    return getBuildSpaceModuleCost(level_1_based) * 1.5;
}

void SpaceSceneController::gameFinishCheck(int maxTroopLevel, GameObject* gameFinishPanel) {
    // The flag lets the finish through once, and it is set and logged even when there is no panel
    // to show.
    if (alphaTroopLevel < maxTroopLevel || isGameFinished) return;
    if (gameFinishPanel) gameFinishPanel->setActive(true);
    isGameFinished = true;
    EventSinks::toBothSocialFirst([](EventLogController& sink) { sink.logGameFinish(); });
}

void SpaceSceneController::logVisit() {
    const Colony* c = currentColony();
    if (!c) return;
    // The texts are made once, before the call, so both sinks log the same values.
    const std::string lv = TextFormat::toString(level.get());
    const std::string cashText = TextFormat::toString(cash.get());
    const std::string income = TextFormat::toString(c->income->get());
    const Stage::StageType type = c->type;
    EventSinks::toBoth([&](EventLogController& sink) {
        switch (type) {
            case Stage::StageType::SpaceStation: sink.logSpaceStationVisit(lv, cashText, income); break;
            case Stage::StageType::Moon: sink.logMoonVisit(lv, cashText, income); break;
            case Stage::StageType::Mars: sink.logMarsVisit(lv, cashText, income); break;
            case Stage::StageType::Pluto: sink.logPlutoVisit(lv, cashText, income); break;
            case Stage::StageType::Alpha: sink.logAlphaVisit(lv, cashText, income); break;
            // Not reached, since the table has no Earth row and the method has already returned.
            case Stage::StageType::Earth: break;
        }
    });
}
