#pragma once

#include <string_view>

#include "platform/engine/Published.hpp"
#include "space/Stage.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"


// The colonies' shared economy: what the next module and the next system
// upgrade cost, and the income per second that the building and system levels
// give. Every operation works on the row of the scene's Stage type; on the
// launch scene (or with no Stage) the prices are 0 and nothing is written.
class SpaceSceneController : public DataController, public Published<SpaceSceneController> {
public:
    // A colony's row of the colony table, which holds its economy's numbers.
    using Colony = ColonyRow;

    // The row of a colony's stage type; nullptr for Earth (or any other value).
    static const Colony* colony(Stage::StageType type);
    // The row of the scene's Stage; nullptr on the launch scene or without a Stage.
    static const Colony* currentColony();

    void awake() override;
    void start() override;
    void onDestroy() override;

    int getColonySystemLevel() const;
    void setCoreLevel(int level);
    void updateIncomePerSecond();
    double getBuildSpaceModuleCost(int level_1_based) const;
    double getUpgradeSpaceSystemCost(int level_1_based) const;
    // Finishes the game once, when Alpha's troops reach maxTroopLevel.
    void gameFinishCheck(int maxTroopLevel, class GameObject* gameFinishPanel);

    // The formulas on their own, for any row.
    static double incomePerSecond(const Colony& colony, int buildingLevel, int systemLevel);
    static double buildCost(const Colony& colony, int level_1_based);

private:
    void logVisit();
};
