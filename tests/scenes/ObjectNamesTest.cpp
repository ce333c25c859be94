#include <gtest/gtest.h>

#include <string>

#include "support/DriverFixture.hpp"

namespace {

// Names that several screens of the launch scene share, asked about through the driver.
class ObjectNamesTest : public DriverFixture {
protected:
    bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
};

TEST_F(ObjectNamesTest, ABareNameMeansTheOneActiveObjectOfThatName) {
    // A new record on the out-of-fuel screen; the level-up screen has a newRecord too, built first.
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active gameOverUI"), "true");

    EXPECT_EQ(run("active newRecord"), "true");
    EXPECT_EQ(run("active gameOverUI/newRecord"), "true");
    EXPECT_EQ(run("active levelUpUI/newRecord"), "false");
    EXPECT_EQ(run("label travelledDistance"), run("label gameOverUI/travelledDistance"));
    EXPECT_EQ(run("label levelUpUI/travelledDistance"), "0");
    // Buttons take paths too.
    EXPECT_TRUE(startsWith(run("click levelUpUI/restartStageOnClick"), "error: button restartStageOnClick is not active"));
    EXPECT_EQ(run("click gameOverUI/restartStageOnClick"), "ok");
}

TEST_F(ObjectNamesTest, ANameThatSeveralActiveObjectsShareIsAmbiguous) {
    ASSERT_EQ(run("frames 30"), "ok");
    ASSERT_EQ(run("click showRocketUI"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    // The rocket on the pad and the overview's current rocket.
    const std::string answer = run("active Rocket_Level_1");
    EXPECT_TRUE(startsWith(answer, "error: Rocket_Level_1 is ambiguous: ")) << answer;
    EXPECT_NE(answer.find("/currentRocketParent/Rocket_Level_1"), std::string::npos) << answer;
    EXPECT_NE(answer.find("/rocketsParent/Rocket_Level_1"), std::string::npos) << answer;
    EXPECT_EQ(run("active currentRocketParent/Rocket_Level_1"), "true");
    EXPECT_EQ(run("active nextRocketParent/Rocket_Level_1"), "false");
}

TEST_F(ObjectNamesTest, PathsAreCheckedAndLabelsOfSeveralClosedScreensAreAmbiguous) {
    struct Case {
        const char* command;
        const char* answerStart;
    };
    for (const Case& c : {Case{"label a//b", "error: 'a//b' is not an object name"},
                          Case{"active /newRecord", "error: '/newRecord' is not an object name"},
                          Case{"active newRecord/levelUpUI", "error: no object named newRecord/levelUpUI"},
                          // Both outcome screens are closed: either label could be meant.
                          Case{"label travelledDistance", "error: travelledDistance is ambiguous: "},
                          Case{"active newRecord", "false"},
                          Case{"label levelUpUI/travelledDistance", "0"}}) {
        EXPECT_TRUE(startsWith(run(c.command), c.answerStart)) << c.command << " -> " << run(c.command);
    }
}

}  // namespace
