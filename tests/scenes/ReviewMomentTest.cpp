#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.hpp"
#include "support/DriverFixture.hpp"

// When the game would ask for a store review: the saved flag only (the desktop shows no prompt).
struct ReviewCase {
    std::string name;
    std::string scene;  // where the player spends the time
    int level;
    bool flying;  // on the launch scene: a flight under way through the checks
    bool flagged;
};

class ReviewMomentTest : public DriverFixture, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewMomentTest, TheFlagIsSetOnlyWhereAndWhenTheMomentComes) {
    const ReviewCase& c = GetParam();
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars"}) run(std::string("set ") + flag + " true");
    ASSERT_EQ(run("set level " + std::to_string(c.level)), "ok");
    if (c.scene != "Earth") {
        ASSERT_EQ(run("load " + c.scene), "ok");
        ASSERT_TRUE(waitForScene(c.scene));
    }
    if (c.flying) {
        // A long flight, so the checks all fall within it.
        for (const char* set : {"set maxFuel 500", "set currentFuel 500", "set maxSpeed 10"}) ASSERT_EQ(run(set), "ok");
        ASSERT_EQ(run("load Earth"), "ok");
        run("frames 5");
        ASSERT_TRUE(waitForScene("Earth"));
        ASSERT_EQ(run("gauge 1.0"), "ok");
        ASSERT_EQ(run("click launchButton"), "ok");
        ASSERT_EQ(run("advance 7"), "ok");
        ASSERT_EQ(run("active tapDetector"), "true") << "still in flight";
    } else {
        ASSERT_EQ(run("advance 6"), "ok");  // a check comes every 5 seconds
    }
    EXPECT_EQ(run("get reviewRequested"), c.flagged ? "True" : "False");
    EXPECT_EQ(run("scene"), c.flying ? "Earth" : c.scene) << "no prompt, nothing else happens";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReviewMomentTest,
    ::testing::Values(ReviewCase{"launch pad at level 10", "Earth", 10, false, true},
                      ReviewCase{"launch pad at level 9", "Earth", 9, false, false},
                      ReviewCase{"in flight at level 10", "Earth", 10, true, false},
                      ReviewCase{"space station at level 12", "SpaceStation", 12, false, true},
                      ReviewCase{"Moon at level 12", "MoonColony", 12, false, true},
                      ReviewCase{"Mars at level 12", "MarsColony", 12, false, false},
                      ReviewCase{"space station at level 9", "SpaceStation", 9, false, false}),
    [](const auto& info) { return caseName(info.param.name); });
