/*
 * Checks two sets of pure functions, so no engine or scene is built. The colony tests compare each
 * row of the income and cost table with expected numbers, then put that row through
 * incomePerSecond() and buildCost(). The name tests check how a module's index is read from the
 * front of its object name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "space/SpaceSceneController.hpp"
#include "space/SpaceUIController.hpp"
#include "support/CaseName.hpp"

namespace {

using Colony = SpaceSceneController::Colony;
using StageType = Stage::StageType;

struct Row {
    StageType type;
    double I0, g, C0, c;
};

class ColonyFormulas : public ::testing::TestWithParam<Row> {};

// The table's numbers, with the growth factors as the single-precision values they are.
TEST_P(ColonyFormulas, IncomeAndPricesFollowTheTable) {
    const Row& r = GetParam();
    const Colony* c = SpaceSceneController::colony(r.type);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->baseDailyIncome, r.I0);
    EXPECT_EQ(c->baseBuildCost, r.C0);
    EXPECT_EQ(c->incomeGrowth, r.g);
    EXPECT_EQ(c->costGrowth, r.c);
    // One module and no system level earns exactly a day's base income.
    EXPECT_DOUBLE_EQ(SpaceSceneController::incomePerSecond(*c, 1, 0) * 86400, r.I0);
    // Growth applies from the second module on, so three modules multiply the base by its square,
    // and system level 10 adds a tenth. For the space station that is 18340 × 1.31² × 1.1, about
    // 34621 a day.
    EXPECT_DOUBLE_EQ(SpaceSceneController::incomePerSecond(*c, 3, 10), 1.1 * (r.g * r.g * r.I0) / 86400);
    EXPECT_EQ(SpaceSceneController::buildCost(*c, 1), r.C0);
    // The exponent is the argument less one, so 0 divides by the growth factor: 1834 / 1.32, about
    // 1389.
    EXPECT_DOUBLE_EQ(SpaceSceneController::buildCost(*c, 0), r.C0 / r.c);
    EXPECT_DOUBLE_EQ(SpaceSceneController::buildCost(*c, 11), std::pow(r.c, 10) * r.C0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColonyFormulas,
    ::testing::Values(Row{StageType::SpaceStation, 18340, 1.309999942779541, 1834, 1.3200000524520874},
                      Row{StageType::Moon, 3207865, 1.3880000114440918, 320787, 1.4049999713897705},
                      Row{StageType::Mars, 50152104424, 1.4049999713897705, 5015210442, 1.4049999713897705},
                      Row{StageType::Pluto, 40092079676292000, 1.4450000524520874, 4009207967629200,
                          1.3940000534057617},
                      Row{StageType::Alpha, 801405549799243000000000.0, 1.5, 80140554979924300000000.0,
                          1.5049999952316284}),
    [](const auto& info) { return std::string(Stage::typeName(info.param.type)); });

TEST(ColonyFormulas, TheLaunchSceneHasNoRow) { EXPECT_EQ(SpaceSceneController::colony(StageType::Earth), nullptr); }

struct NameCase {
    const char* name;
    int index;
};

class ModuleNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ModuleNames, TheIndexIsTheWholeNumberBeforeTheFirstBlank) {
    const NameCase& c = GetParam();
    EXPECT_EQ(SpaceUIController::moduleIndexOf(c.name), c.index) << c.name;
}

// Digits must be followed by a blank or the end of the name, so "3D Printer" gives -1, as does a
// number too big for an int. The "named " prefix keeps the test name from being empty for "".
INSTANTIATE_TEST_SUITE_P(Names, ModuleNames,
                         ::testing::Values(NameCase{"0 Habitat", 0}, NameCase{"12 Solar Wing", 12}, NameCase{"7", 7},
                                           NameCase{"Habitat", -1}, NameCase{"3D Printer", -1},
                                           NameCase{"", -1}, NameCase{"-1 Lab", -1},
                                           NameCase{"99999999999 Lab", -1}),
                         [](const auto& info) { return caseName(std::string("named ") + info.param.name); });

}  // namespace
