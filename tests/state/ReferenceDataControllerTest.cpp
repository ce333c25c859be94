/*
 * Checks that ReferenceDataController fills its tables in a fixed order, level requirements, then
 * launch earning modifiers, then rewards, and stops with ReferenceDataError at the first problem.
 * Nothing is rolled back on failure, so the tests read the table sizes afterwards to see how far
 * loading got. The failures covered are a repeated key, a bad row, a document that does not parse
 * and a file that cannot be read.
 */
#include <gtest/gtest.h>

#include "platform/engine/AssetLoader.hpp"
#include "state/ReferenceDataController.hpp"
#include "support/CaseName.hpp"

namespace {

TEST(ReferenceData, LoadsTheThreeShippedTables) {
    ReferenceDataController ref;
    ref.loadReferenceData();
    // Asserting the sizes first ends the test on a short table, before the lookups below. Levels
    // are keyed from 1 to 100, rewards from 0 to 14.
    ASSERT_EQ(ref.levelUpRequirements.size(), 100u);
    ASSERT_EQ(ref.launchEarningModifiers.size(), 100u);
    ASSERT_EQ(ref.rewards.size(), 15u);
    EXPECT_EQ(ref.levelUpRequirements.at(1), 7500);
    EXPECT_EQ(ref.levelUpRequirements.at(37), 13562900);
    EXPECT_EQ(ref.levelUpRequirements.at(100), 95814100);
    // EXPECT_EQ compares doubles exactly, so the loader must keep the full precision of the text.
    EXPECT_EQ(ref.launchEarningModifiers.at(1), 0.00623546511627907);
    EXPECT_EQ(ref.launchEarningModifiers.at(11), 9.89114435486533E-05);
    EXPECT_EQ(ref.launchEarningModifiers.at(37), 37574771145953.4);
    EXPECT_EQ(ref.launchEarningModifiers.at(100), 8.0);
    EXPECT_EQ(ref.rewards.at(0), "0,1000,Credit +1000");
    EXPECT_EQ(ref.rewards.at(14), "0,1000000000000000000000,Credit +1cc");
    // Levels 1 and 2 share the largest early modifier; the lowest is at level 11.
    for (int lvl = 2; lvl <= 20; ++lvl) EXPECT_GE(ref.launchEarningModifiers.at(lvl), ref.launchEarningModifiers.at(11));
}

TEST(ReferenceData, LoadingTwiceFailsAtTheFirstLevelRow) {
    ReferenceDataController ref;
    ref.loadReferenceData();
    try {
        ref.loadReferenceData();
        // FAIL() returns from the test, so a load that does not throw cannot pass unnoticed.
        FAIL() << "second load must fail";
    } catch (const ReferenceDataError& e) {
        // Level 1 is already in the table, so the first row is refused rather than overwritten.
        // Rows are counted from 1 in the message.
        EXPECT_NE(std::string(e.what()).find("row 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ref.levelUpRequirements.size(), 100u);
}

struct BadDocument {
    const char* text;
    // Entries expected in levelUpRequirements after the failure, the bad row not included.
    size_t rowsKept;
    const char* messagePart;
};

class ReferenceDataBadLevelDocument : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ReferenceDataBadLevelDocument, StopsAtTheBadRowAndKeepsTheRowsBefore) {
    ReferenceDataController ref;
    try {
        ref.loadLevelXML(GetParam().text);
        FAIL() << "must fail";
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
    }
    EXPECT_EQ(ref.levelUpRequirements.size(), GetParam().rowsKept);
}

// The first case has a good row after the bad one: skipping bad rows would leave 2 entries,
// stopping leaves 1. The last case keeps 0 although its only row is complete, because the document
// must parse before any row is stored. The value 99999999999 is above the 32-bit limit of
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceDataBadLevelDocument,
    ::testing::Values(BadDocument{"<level>\n <r lvl='1' req='10'/>\n <r lvl='2' req='x'/>\n <r lvl='3' req='30'/></level>", 1,
                                  "row 2"},
                      BadDocument{"<level><r lvl='1' req='10'/><r req='20'/></level>", 1, "missing attribute 'lvl'"},
                      BadDocument{"<level><r lvl='1' req='10'/><r lvl='1' req='20'/></level>", 1, "already present"},
                      BadDocument{"<level><r lvl='1' req='99999999999'/></level>", 0, "32-bit"},
                      BadDocument{"<level><r lvl='1' req='10'/>", 0, "does not parse"}),
    [](const auto& info) { return caseName(info.param.messagePart); });

TEST(ReferenceData, AFailedDocumentStopsTheFollowingOnes) {
    ReferenceDataController ref;
    ref.launchEarningModifiers.emplace(1, 0.5);  // the earning document will fail at its first row
    EXPECT_THROW(ref.loadReferenceData(), ReferenceDataError);
    EXPECT_EQ(ref.levelUpRequirements.size(), 100u);
    EXPECT_TRUE(ref.rewards.empty());
}

// A broken table shipped in the assets folder: the error names the file and the row,
// the tables before it are loaded and the ones after it are not.
TEST(ReferenceData, ABrokenFileIsNamedWithItsRow) {
    AssetLoader assets;
    // Replaces one file in this loader only, while the others still come from the shipped assets.
    // Row 1 is valid and stays, row 2 lacks its modifier.
    assets.put(ReferenceDataController::launchEarningFile, "<level><r lvl='1' modifier='0.5'/><r lvl='2'/></level>");
    ReferenceDataController ref;
    try {
        ref.loadReferenceData(assets);
        FAIL() << "must fail";
    } catch (const ReferenceDataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "assets/reference/launch_earning_modifiers.xml: launch earning document, row 2: missing attribute "
                  "'modifier'");
    }
    EXPECT_EQ(ref.levelUpRequirements.size(), 100u);
    EXPECT_EQ(ref.launchEarningModifiers.size(), 1u);
    EXPECT_TRUE(ref.rewards.empty());
}

TEST(ReferenceData, AMissingFileIsNamed) {
    // The folder must not exist. Building the loader still succeeds, and the error comes with the
    // first file read, the level requirements, so that table stays empty.
    AssetLoader assets(std::filesystem::temp_directory_path() / "rc-no-such-assets");
    ReferenceDataController ref;
    try {
        ref.loadReferenceData(assets);
        FAIL() << "must fail";
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/reference/level_requirements.xml: cannot be read"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(ref.levelUpRequirements.empty());
}

}  // namespace
