/*
 * Guards the table of colonies against bad edits and checks its lookups. The first two tests read
 * the rows as data: complete, distinct and in stage order. The other two compare the addresses
 * that ofStage, ofScene and firstUnvisited return with the rows of all(), so all of them have to
 * hand out the same rows and not copies.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "support/ClockFixture.hpp"

namespace {

// Every colony's row is filled in, and no two rows share a scene, a name or a saved value: a
// row copied for a new colony and left half edited fails here.
TEST(ColonyTable, EveryRowIsCompleteAndItsOwn) {
    const auto colonies = ColonyTable::all();
    ASSERT_FALSE(colonies.empty());
    // One set for each of the 12 texts listed below, so values are compared within a column only,
    // and a colony's own texts may repeat each other. A column added to the list needs a larger
    // array, or the index runs past its end.
    std::set<std::string> texts[12];
    std::set<std::string> savedKeys, directButtons;
    std::set<StageType> stages;
    for (const ColonyRow& colony : colonies) {
        SCOPED_TRACE(std::string(colony.name));
        EXPECT_NE(colony.stage, StageType::Earth);
        EXPECT_TRUE(stages.insert(colony.stage).second) << "a stage listed twice";
        int column = 0;
        for (std::string_view text :
             {colony.name, colony.displayName, colony.shortTitle, colony.scene, colony.arrivalScene, colony.eventSuffix,
              colony.shortName, colony.word, colony.objectiveStep, colony.objectiveName, colony.systemName,
              colony.incomeLabel}) {
            EXPECT_FALSE(text.empty()) << "column " << column;
            EXPECT_TRUE(texts[column].insert(std::string(text)).second) << "column " << column << ": " << text;
            ++column;
        }
        EXPECT_NE(colony.scene, colony.arrivalScene);
        // A row may have no directButton; empty ones are skipped so that they do not count as
        // duplicates.
        if (!colony.directButton.empty()) {
            EXPECT_TRUE(directButtons.insert(std::string(colony.directButton)).second) << colony.directButton;
        }
        for (double number : {colony.baseDailyIncome, colony.incomeGrowth, colony.baseBuildCost, colony.costGrowth})
            EXPECT_GT(number, 0.0);
        EXPECT_GT(colony.incomeGrowth, 1.0);
        EXPECT_GT(colony.costGrowth, 1.0);
        for (std::string_view key : {colony.landed.key(), colony.level.key(), colony.systemLevel.key(),
                                     colony.income.key(), colony.olderIncome.key()}) {
            EXPECT_NE(DataController::findSavedKey(key), nullptr) << key;
            // A single set takes the keys of all five fields of all rows, so a colony's income and
            // olderIncome cannot share a key, and neither can two colonies.
            EXPECT_TRUE(savedKeys.insert(std::string(key)).second) << key << " in two places";
        }
    }
}

// The colonies come in the order they are reached, which is the order of their stages.
TEST(ColonyTable, ListsTheColoniesInTheOrderTheyAreReached) {
    const auto colonies = ColonyTable::all();
    for (size_t i = 1; i < colonies.size(); ++i)
        EXPECT_LT(static_cast<int>(colonies[i - 1].stage), static_cast<int>(colonies[i].stage));
    EXPECT_EQ(colonies.front().scene, "SpaceStation");
    EXPECT_EQ(colonies.back().scene, "AlphaPlanet");
}

TEST(ColonyTable, FindsAColonyByItsStageAndItsSceneOnly) {
    for (const ColonyRow& colony : ColonyTable::all()) {
        EXPECT_EQ(ColonyTable::ofStage(colony.stage), &colony);
        EXPECT_EQ(ColonyTable::ofScene(colony.scene), &colony);
        EXPECT_EQ(ColonyTable::ofScene(colony.arrivalScene), nullptr);
    }
    EXPECT_EQ(ColonyTable::ofStage(StageType::Earth), nullptr);
    EXPECT_EQ(ColonyTable::ofScene("Earth"), nullptr);
    EXPECT_EQ(ColonyTable::ofScene("Moon"), nullptr);  // a stage's name, not a scene
    EXPECT_EQ(ColonyTable::ofScene(""), nullptr);
}

using ColonyTableSaved = ClockFixture;

TEST_F(ColonyTableSaved, TheFirstUnvisitedColonyFollowsTheLandedFlags) {
    const auto colonies = ColonyTable::all();
    // The row is const, yet landed can be assigned: the write goes to the saved value and leaves
    // the table alone.
    for (const ColonyRow& colony : colonies) colony.landed = false;
    for (const ColonyRow& colony : colonies) {
        EXPECT_EQ(ColonyTable::firstUnvisited(), &colony);
        colony.landed = true;
    }
    EXPECT_EQ(ColonyTable::firstUnvisited(), nullptr);
    // The answer is the first gap in table order, not the colony after the last one reached: with
    // only row 1 cleared, row 1 is returned although later rows are landed.
    colonies[1].landed = false;  // a later colony reached before an earlier one (an edited save)
    EXPECT_EQ(ColonyTable::firstUnvisited(), &colonies[1]);
}

}  // namespace
