/*
 * Checks the overview of the previous, current and next rocket. Three parents each hold a full set
 * of thirty models, and open() must leave one model showing under each parent, or hide the parent
 * when there is no such rocket. The helper shown() reduces a parent to a single number, so a test
 * sets the level, calls open() and compares three numbers. Names come from the list on
 * UIController_LevelUp, which has to be filled although the overview is given no pointer to it
 * here.
 */
#include <gtest/gtest.h>

#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_Rockets.hpp"
#include "support/OutcomeFixture.hpp"

namespace {

class RocketsTest : public OutcomeFixture {
protected:
    RocketsTest() {
        levelUp = &controllers->addComponent<UIController_LevelUp>();
        for (int i = 1; i <= 30; ++i) levelUp->rocketNames.push_back("Rocket " + std::to_string(i));
        overview = &controllers->addComponent<UIController_Rockets>();
        // The four parts start hidden so that open() has to be what reveals them.
        overview->rocketUI_1 = object("rocketUI_1", false);
        overview->rocketUI_2 = object("rocketUI_2", false);
        overview->rocketUI_3 = object("rocketUI_3", false);
        overview->rocketUI_4 = object("rocketUI_4", false);
        overview->prevRocketParent = parentWithModels("prevRocketParent");
        overview->currentRocketParent = parentWithModels("currentRocketParent");
        overview->nextRocketParent = parentWithModels("nextRocketParent");
        overview->rocketName = label("rocketName");
        overview->fuelTankValue = label("fuelTankValue");
        overview->speedValue = label("speedValue");
        start();
    }

    GameObject* parentWithModels(const std::string& name) {
        GameObject* parent = object(name);
        for (int level = 1; level <= 30; ++level) {
            // Models of even levels start visible, fifteen under each parent. open() must
            // therefore hide the wrong models as well as show the right one; otherwise shown()
            // counts several and returns 0.
            scene().createObject("Rocket_Level_" + std::to_string(level), parent).setActive(level % 2 == 0);
        }
        return parent;
    }

    // The level of the one model shown; 0 for none or several, -1 when the parent is hidden.
    static int shown(const GameObject* parent) {
        if (!parent->activeSelf()) return -1;
        int level = 0, count = 0;
        for (GameObject* child : parent->children()) {
            if (!child->activeSelf()) continue;
            ++count;
            // Reads the level from the digits after the prefix: "Rocket_Level_12" gives 12.
            level = std::stoi(child->name().substr(std::string("Rocket_Level_").size()));
        }
        return count == 1 ? level : 0;
    }

    UIController_LevelUp* levelUp = nullptr;
    UIController_Rockets* overview = nullptr;
};

TEST_F(RocketsTest, ShowsThePreviousCurrentAndNextRocket) {
    struct Case {
        int level;
        int previous, current, next;  // -1: hidden
        const char* name;
    };
    // Levels past 30 are treated as 30, so level 35 gives the same row: previous 29, current 30
    // and no next.
    const Case cases[] = {
        {1, -1, 1, 2, "Rocket 1"},    {2, 1, 2, 3, "Rocket 2"},     {29, 28, 29, 30, "Rocket 29"},
        {30, 29, 30, -1, "Rocket 30"}, {35, 29, 30, -1, "Rocket 30"},
    };
    for (const Case& c : cases) {
        DataController::level = c.level;
        // Both parents are switched on again for each case, so a -1 has to come from this open()
        // and not from the case before.
        overview->prevRocketParent->setActive(true);
        overview->nextRocketParent->setActive(true);
        overview->open();
        EXPECT_EQ(shown(overview->prevRocketParent), c.previous) << c.level;
        EXPECT_EQ(shown(overview->currentRocketParent), c.current) << c.level;
        EXPECT_EQ(shown(overview->nextRocketParent), c.next) << c.level;
        EXPECT_EQ(overview->rocketName->text, c.name) << c.level;
    }
}

TEST_F(RocketsTest, OpenShowsItsPartsAndTheRocketsFigures) {
    DataController::maxFuel = 140.0f;
    DataController::maxSpeed = 75;
    DataController::level = 13;
    overview->open();
    for (GameObject* part : {overview->rocketUI_1, overview->rocketUI_2, overview->rocketUI_3, overview->rocketUI_4}) {
        EXPECT_TRUE(part->activeSelf()) << part->name();
    }
    EXPECT_EQ(overview->fuelTankValue->text, "Fuel Tank: 140");
    EXPECT_EQ(overview->speedValue->text, "Speed: 75");

    overview->close();
    for (GameObject* part : {overview->rocketUI_1, overview->rocketUI_2, overview->rocketUI_3, overview->rocketUI_4}) {
        EXPECT_FALSE(part->activeSelf()) << part->name();
    }
}

TEST_F(RocketsTest, ARocketAfterTheLastLevelUpComesBackIntoView) {
    DataController::level = 1;
    overview->open();
    // The parent has to be hidden first, or the last check would prove nothing. Unlike the loop
    // above, the test does not switch it back on: open() must do that itself.
    ASSERT_EQ(shown(overview->prevRocketParent), -1);
    DataController::level = 4;  // the console changed the level
    overview->open();
    EXPECT_EQ(shown(overview->prevRocketParent), 3);
}

TEST_F(RocketsTest, ADamagedLevelShowsTheFirstRocket) {
    // Level 0 is shown as level 1, with no previous rocket. The new rocket display differs: there,
    // level 0 gets the last rocket.
    DataController::level = 0;
    overview->open();
    EXPECT_EQ(shown(overview->prevRocketParent), -1);
    EXPECT_EQ(shown(overview->currentRocketParent), 1);
    EXPECT_EQ(overview->rocketName->text, "Rocket 1");
}

}  // namespace
