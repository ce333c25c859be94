/*
 * Tests the behaviours of the colony scenes against levels and flags set in DataController. The
 * fixture builds a Moon stage with its SpaceSceneController, and the tests then step the engine or
 * call the behaviours directly. They cover the objects shown by system level, the destination
 * picker, the end of the game and the prices.
 */
#include <gtest/gtest.h>

#include "services/EventLogController.hpp"
#include "space/DirectDestination.hpp"
#include "space/SpaceSceneController.hpp"
#include "space/SpaceSystemLevelAppear.hpp"
#include "space/Stage.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class ColonyBehaviours : public BehaviourFixture {
protected:
    ColonyBehaviours() {
        GameObject& controllers = object("Controllers");
        // The type is set before the space controller is added and the first step runs, so the
        // controller starts up in a Moon colony.
        controllers.addComponent<Stage>().type = Stage::StageType::Moon;
        ss = &controllers.addComponent<SpaceSceneController>();
        step();
    }
    SpaceSceneController* ss = nullptr;
};

TEST_F(ColonyBehaviours, TheSystemLevelShowsOnlyTheObjectOfTheHighestThresholdReached) {
    auto& appear = object("Appear").addComponent<SpaceSystemLevelAppear>();
    // Paired by position with objects. Level 7 reaches 0 and 5 but not 10, so the middle object
    // shows; level 10 itself counts as reached.
    appear.requireLevels = {0, 5, 10};
    for (const char* n : {"Low", "Mid", "High"}) appear.objects.push_back(&object(n));
    DataController::moonSystemLevel = 7;
    step();
    EXPECT_FALSE(appear.objects[0]->activeSelf());
    EXPECT_TRUE(appear.objects[1]->activeSelf());
    EXPECT_FALSE(appear.objects[2]->activeSelf());
    DataController::moonSystemLevel = 10;
    step(20);  // the next refresh, half a second on
    EXPECT_TRUE(appear.objects[2]->activeSelf());
    EXPECT_FALSE(appear.objects[1]->activeSelf());
}

TEST_F(ColonyBehaviours, ThePickersStepsWrapAroundWhenCalledDirectly) {
    auto& picker = object("Picker").addComponent<DirectDestination>();
    picker.destinationNames = {"Space Station", "Moon", "Mars", "Pluto", "Alpha"};
    picker.targetSceneNames = {"SpaceStation", "MoonColony", "MarsColony", "PlutoBase", "AlphaPlanet"};
    DataController::reachedSpace = true;
    DataController::landedMoon = true;
    picker.initialiseDestinationGroup();
    // Positions count from 0, so with space and the Moon reached the last open one is 1. The
    // picker moves between 0 and 1 although five names are listed.
    ASSERT_EQ(picker.maxDestination, 1);
    picker.nextOnClick();
    EXPECT_EQ(picker.currentDisplayingDestination, 0);
    picker.previousOnClick();
    EXPECT_EQ(picker.currentDisplayingDestination, 1);
}

// The flag alone decides this; no destination names are given.
TEST_F(ColonyBehaviours, BeforeSpaceIsReachedThePickerHidesItself) {
    auto& picker = object("Picker").addComponent<DirectDestination>();
    picker.contents = &object("Contents");
    DataController::reachedSpace = false;
    picker.initialiseDestinationGroup();
    EXPECT_FALSE(picker.contents->activeSelf());
}

TEST_F(ColonyBehaviours, TheGameFinishesOnceWhenTheTroopsReachTheirTop) {
    GameObject& panel = object("gameFinishPanel");
    panel.setActive(false);
    DataController::alphaTroopLevel = 99;
    ss->gameFinishCheck(100, &panel);
    EXPECT_FALSE(DataController::isGameFinished.get());
    // Reaching the top exactly is enough; 99 of 100 was not.
    DataController::alphaTroopLevel = 100;
    ss->gameFinishCheck(100, &panel);
    EXPECT_TRUE(DataController::isGameFinished.get());
    EXPECT_TRUE(panel.activeSelf());
    // Closed by hand, so that a panel opened a second time would be noticed.
    panel.setActive(false);
    ss->gameFinishCheck(100, &panel);
    EXPECT_FALSE(panel.activeSelf()) << "only once";
}

TEST_F(ColonyBehaviours, OnlyAColonyHasPricesAndSystemLevels) {
    // The second price is 1.5 times the first, 481180.5 at level 1.
    EXPECT_EQ(ss->getBuildSpaceModuleCost(1), 320787.0);
    EXPECT_EQ(ss->getUpgradeSpaceSystemCost(1), 320787.0 * 1.5);
    EXPECT_EQ(EventLogController::colonyPrices.buildModuleCost(1), 320787.0);  // the no-cash events' prices
    // Changed on the running stage: the same controller must now answer with a price of 0 and
    // level 1.
    Stage::Instance->type = Stage::StageType::Earth;
    EXPECT_EQ(ss->getBuildSpaceModuleCost(1), 0.0);
    EXPECT_EQ(ss->getColonySystemLevel(), 1);
    ss->setCoreLevel(5);
    ss->updateIncomePerSecond();
    // Setting the level outside a colony must leave the Moon's saved level alone.
    EXPECT_EQ(DataController::moonSystemLevel.get(), 0);
}

}  // namespace
