/*
 * Checks the main UI controller against the real launch scene: silo and fuel labels, level bar,
 * and the screens shown around a launch. Tests write saved values with "set", then either call a
 * UI method directly or run frames, and read the result back from labels and active flags. Calling
 * the method directly keeps the value exact, since running frames also lets the silo refill and
 * fuel flow. The payment tests at the end check that a restart pays the standing amount, and pays
 * it once.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "support/DriverFixture.hpp"
#include "ui/Bar.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

namespace {

// The main UI controller on the real launch scene.
class MainUITest : public DriverFixture {
protected:
    // The base set-up has to run first, because it brings up the scene whose controller is picked
    // up here. A failed ASSERT in SetUp keeps the test body from running with a null pointer.
    void SetUp() override {
        DriverFixture::SetUp();
        ui = UIController::Instance;
        ASSERT_NE(ui, nullptr);
    }
    // Borrowed from the scene, which owns it, so it must not be used once another scene has
    // replaced the launch scene.
    UIController* ui = nullptr;
};

TEST_F(MainUITest, SiloLabelsReadEmptyOnlyAtExactlyZero) {
    // 0.04 rounds to 0.0 but is not zero, so the label must show a number; the word Empty depends
    // on the value, not on the rounded text.
    ASSERT_EQ(run("set currentSilo 0.04"), "ok");
    // The silo refills while frames run; look at the label in the frame it was written.
    ui->update(0.0f);
    EXPECT_EQ(run("label currentSiloLabel"), "0.0L");
    EXPECT_EQ(run("label maxSiloLabel"), "/500L");
    ASSERT_EQ(run("set currentSilo 0"), "ok");
    ui->update(0.0f);
    EXPECT_EQ(run("label currentSiloLabel"), "Empty");
    EXPECT_EQ(run("label maxSiloLabel"), "");
}

TEST_F(MainUITest, TheSiloCapacityLabelFollowsTheCapacityAndComesBackAfterEmpty) {
    // A full silo does not change, its capacity does (an upgrade): only the capacity label moves.
    ASSERT_EQ(run("set siloSpeed 0"), "ok");
    // With the refill speed at 0 the amount holds still while frames run, so the labels change
    // through the set commands alone.
    ASSERT_EQ(run("set currentSilo 500"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label currentSiloLabel"), "500.0L");
    EXPECT_EQ(run("label maxSiloLabel"), "/500L");
    ASSERT_EQ(run("set maxSilo 800"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label currentSiloLabel"), "500.0L");
    EXPECT_EQ(run("label maxSiloLabel"), "/800L");
    // Empty, then the same fill and capacity again: both labels are written back.
    ASSERT_EQ(run("set currentSilo 0"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label maxSiloLabel"), "");
    // These are the numbers last shown before Empty. A label that was skipped because its numbers
    // had not changed would stay blank here.
    ASSERT_EQ(run("set currentSilo 500"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label currentSiloLabel"), "500.0L");
    EXPECT_EQ(run("label maxSiloLabel"), "/800L");
}

// The fuel and silo labels skip making a text that cannot differ from the one they show; one
// decimal is kept right across halves, ties, whole numbers, tiny values and Empty.
struct TenthCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // The label is first brought to `from`, then changed to `to`; what matters is whether the
    // second text replaces the first when it should.
    float from, to;
};

// MainUITest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class HudTextTest : public MainUITest, public ::testing::WithParamInterface<TenthCase> {};

TEST_P(HudTextTest, TheSiloAndFuelLabelsShowTheNewValueToOneDecimal) {
    const TenthCase& c = GetParam();
    ASSERT_EQ(run("set siloSpeed 0"), "ok");
    // Writes one value and runs one frame, so the label has caught up before the next value is
    // set.
    auto settle = [&](const char* key, float value) {
        char exact[32];
        // Nine significant digits are enough to bring any float back unchanged. With fewer,
        // neighbours such as 12.35f and 12.350001f could become the same number.
        std::snprintf(exact, sizeof exact, "%.9g", static_cast<double>(value));  // the float itself
        ASSERT_EQ(run(std::string("set ") + key + " " + exact), "ok");
        ASSERT_EQ(run("frames 1"), "ok");
    };
    // The silo with a full tank (nothing flows), then the tank with an empty silo.
    settle("currentSilo", c.from);
    settle("currentSilo", c.to);
    EXPECT_EQ(run("label currentSiloLabel"), c.to == 0 ? "Empty" : TextFormat::fixed1(c.to) + "L");
    settle("currentSilo", 0);
    // A new game's tank holds 20, while the cases go up to 480.06; the larger capacity makes room
    // for them.
    ASSERT_EQ(run("set maxFuel 500"), "ok");
    settle("currentFuel", c.from);
    settle("currentFuel", c.to);
    EXPECT_EQ(run("label fuelLabel"), TextFormat::fixed1(c.to) + "L");
}

// The pairs sit on both sides of a change in the rounded text: 480.01 to 480.04 stays at 480.0,
// 480.04 to 480.06 goes to 480.1, and 99.96 to 100.04 reads 100.0 both times. 0.25 is exact in
// binary, so it is a true tie.
INSTANTIATE_TEST_SUITE_P(
    Steps, HudTextTest,
    ::testing::Values(TenthCase{"WithinATenth", 480.01f, 480.04f}, TenthCase{"AcrossAHalf", 480.04f, 480.06f},
                      TenthCase{"OntoATie", 0.2f, 0.25f}, TenthCase{"FromATie", 0.25f, 0.26f},
                      TenthCase{"UpToAWholeNumber", 99.96f, 100.04f}, TenthCase{"SmallOnes", 0.01f, 0.04f},
                      TenthCase{"OneUlpAboveAHalf", 12.35f, 12.350001f}, TenthCase{"DownAcrossAHalf", 7.251f, 7.249f},
                      TenthCase{"ToZero", 3.02f, 0.0f}, TenthCase{"FromZero", 0.0f, 0.03f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainUITest, ATankShortOfFullLeadsToTheRefillScreen) {
    // The tank holds 20, so 19.9 is just short. The update is called directly, with no frame in
    // between that could add fuel.
    ASSERT_EQ(run("set currentFuel 19.9"), "ok");
    ui->updateFuelUIComponents();
    EXPECT_EQ(run("active refillUI"), "true");
    EXPECT_EQ(run("active launchButton"), "false");
    EXPECT_EQ(run("active launchGauge"), "false");

    ASSERT_EQ(run("set currentFuel 20"), "ok");
    ui->showInGameUI();
    ui->updateFuelUIComponents();
    EXPECT_EQ(run("active refillUI"), "false");
    EXPECT_EQ(run("active launchButton"), "true");
    EXPECT_EQ(run("active notEnoughFuelButton"), "false");
}

TEST_F(MainUITest, ALevelUpShowsTheNewRocketOnceThenTheGame) {
    ASSERT_EQ(run("set justLeveledUp true"), "ok");
    ui->showInGameUI();
    EXPECT_TRUE(ui->newRocketUI->isOpened());
    // The first call uses up the flag, which is why the second call goes on to the game instead of
    // showing the rocket again.
    EXPECT_EQ(run("get justLeveledUp"), "False");
    EXPECT_EQ(run("active inGameUI"), "false");
    ui->showInGameUI();
    // The panel may still be on its way shut, so the check merely rules out that it is opening
    // again.
    EXPECT_FALSE(ui->newRocketUI->status == PanelOpenClose::PanelStatus::Opening);
    EXPECT_EQ(run("active inGameUI"), "true");
}

TEST_F(MainUITest, LevelBarFollowsTheRecordWithinTheLevel) {
    struct Case {
        const char* level;
        const char* maxDistance;
        // Expected share of the level's span: (record - start) / (end - start). For level 3 and
        // 24,200 m that is 7,000 / 14,000 = 0.5.
        float fraction;
    };
    // Level 1 spans 0..7,500 m; level 3 spans 17,200..31,200 m.
    for (const Case& c : {Case{"1", "7500", 1.0f}, Case{"1", "3750", 0.5f}, Case{"3", "17200", 0.0f},
                          Case{"3", "24200", 0.5f}}) {
        ASSERT_EQ(run(std::string("set level ") + c.level), "ok");
        ASSERT_EQ(run(std::string("set maxDistance ") + c.maxDistance), "ok");
        ui->updateLevelBar();
        EXPECT_FLOAT_EQ(ui->levelBar->currentPercentage, c.fraction) << c.level << " " << c.maxDistance;
    }
}

TEST_F(MainUITest, DuringAFlightTheLevelBarMovesOnlyPastTheRecord) {
    ASSERT_EQ(run("set maxDistance 5000"), "ok");
    ui->updateLevelBar();
    // The record of 5,000 m fills 5,000 / 7,500 of level 1, about 0.67. At 5,700 m the flight has
    // reached 0.76, so the bar has to move.
    const float before = ui->levelBar->currentPercentage;
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 4"), "ok");  // about 3,800 m: below the record
    EXPECT_FLOAT_EQ(ui->levelBar->currentPercentage, before);
    ASSERT_EQ(run("advance 2"), "ok");  // about 5,700 m: past it
    EXPECT_GT(ui->levelBar->currentPercentage, before);
}

TEST_F(MainUITest, AfterAFailedLaunchTheOutOfFuelScreenStaysShut) {
    ASSERT_EQ(run("gauge 0.05"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    // An unlikely value used as a marker: if it still stands afterwards, showGameOverUI left the
    // reward alone as well as the screen.
    ui->rewardRatio = 7.0;
    ui->showGameOverUI();
    EXPECT_EQ(run("active gameOverUI"), "false");
    EXPECT_EQ(ui->rewardRatio, 7.0);
}

TEST_F(MainUITest, RestartWithoutAComputedLaunchPaysWhatStands) {
    // Compared as text, as the driver prints it. Nothing was launched, so the standing earnings
    // are 0 and the restart adds nothing.
    const std::string cashBefore = run("get cash");
    EXPECT_EQ(run("get launchCashEarn"), "0");
    ui->restartStageOnClick();
    EXPECT_EQ(run("get cash"), cashBefore);
}

}  // namespace

namespace {

TEST_F(MainUITest, CollectingTwiceBeforeTheNextScenePaysOnce) {
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 9"), "ok");
    // Replaces what the flight earned with a round figure; with a ratio of 1 the payment must be
    // 100.
    ASSERT_EQ(run("set launchCashEarn 100"), "ok");
    ui->rewardRatio = 1.0;
    const double before = DataController::cash;
    ui->restartStageOnClick();
    // No frame runs between the two calls, so the scene cannot have changed yet. A second payment
    // would leave before + 200.
    ui->restartStageOnClick();
    EXPECT_EQ(DataController::cash.get(), before + 100.0);
}

}  // namespace
