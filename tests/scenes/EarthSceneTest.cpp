#include <gtest/gtest.h>

#include "support/DriverFixture.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/Log.hpp"

namespace {

using EarthSceneTest = DriverFixture;

TEST_F(EarthSceneTest, NewGameStartsWithAFullTankAndItsHud) {
    EXPECT_EQ(run("scene"), "Earth");
    EXPECT_EQ(run("get currentFuel"), "20");
    // The silo refills at its rate from the first frame on: 0.05 l/s.
    EXPECT_NEAR(std::stod(run("get currentSilo")), 480.0, 0.01);
    // A few frames pass before the labels and controllers are read. The silo's 480 is its capacity
    // of 500 less the 20 litres in the tank.
    ASSERT_EQ(run("frames 10"), "ok");
    // Stops the test here if there is no controller; the next line would otherwise read through a
    // null pointer.
    ASSERT_NE(GameController::Instance, nullptr);
    EXPECT_EQ(GameController::Instance->currentSpeed, 10);
    EXPECT_EQ(run("label levelLabel"), "1");
    EXPECT_EQ(run("label creditLabel"), "$1000");
    EXPECT_EQ(run("label fuelLabel"), "20.0L");
    EXPECT_EQ(run("label currentSiloLabel"), "480.0L");
    EXPECT_EQ(run("label maxSiloLabel"), "/500L");
    EXPECT_EQ(run("active launchButton"), "true");
    EXPECT_EQ(run("active notEnoughFuelButton"), "false");
    EXPECT_EQ(run("active refillUI"), "false");
    EXPECT_NE(run("buttons").find("launchButton"), std::string::npos);
}

TEST_F(EarthSceneTest, TheCreditLabelFollowsTheCashEachTimeItChanges) {
    // Back to an earlier amount too: the label never keeps the text of another one.
    for (auto [cash, shown] : {std::pair{"2500", "$2500"}, std::pair{"1234567.5", "$1.2M"}, std::pair{"2500", "$2500"},
                               std::pair{"0", "$0"}}) {
        ASSERT_EQ(run(std::string("set cash_Double ") + cash), "ok");
        ASSERT_EQ(run("frames 10"), "ok");
        EXPECT_EQ(run("label creditLabel"), shown) << cash;
    }
}

TEST_F(EarthSceneTest, AFullGaugeLaunchLevelsUpAtTheRequirement) {
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    EXPECT_EQ(run("active launchButton"), "false");
    EXPECT_EQ(run("active tapDetector"), "true");
    EXPECT_EQ(run("get go_attempts"), "1");
    // Nothing yet after 7.5 seconds, and done after 8.5, so the flight has to end within that
    // second. The distance stops at exactly 7500, with no overshoot from the last frame.
    ASSERT_EQ(run("advance 7.5"), "ok");
    EXPECT_EQ(run("active levelUpUI"), "false");
    ASSERT_EQ(run("advance 1"), "ok");
    EXPECT_EQ(run("active levelUpUI"), "true");
    EXPECT_TRUE(GameController::Instance->stageEnded);
    EXPECT_EQ(GameController::Instance->currentDistance.toString(), "7500");
}

TEST_F(EarthSceneTest, AShortLaunchRunsOutOfFuelAtItsMaximum) {
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    const Decimal maxDistance = RocketController::Instance->calculatedMaxTravelDistance;
    // Level 1 needs 7500. A maximum below that means the flight must end for lack of fuel and not
    // with a level-up.
    EXPECT_LT(maxDistance, Decimal(7500));
    // The end has to fall between 7.9 and 8.2 seconds of flight.
    ASSERT_EQ(run("advance 7.9"), "ok");
    EXPECT_EQ(run("active gameOverUI"), "false");
    ASSERT_EQ(run("advance 0.3"), "ok");
    EXPECT_EQ(run("active gameOverUI"), "true");
    // Empty when the flight ended; the silo has trickled a few frames' worth back in since.
    EXPECT_LT(std::stod(run("get currentFuel")), 0.05);
    EXPECT_EQ(GameController::Instance->currentDistance, maxDistance);
}

TEST_F(EarthSceneTest, AWeakLaunchFailsAndTipsOver) {
    ASSERT_EQ(run("gauge 0.1"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    // Read before any time passes: a failed launch uses up the whole tank at the click.
    EXPECT_EQ(run("get currentFuel"), "0");
    ASSERT_EQ(run("advance 5"), "ok");
    EXPECT_EQ(run("active badLaunchUI"), "true");
    EXPECT_EQ(run("active gameOverUI"), "false");
    EXPECT_EQ(RocketController::Instance->currentStatus, RocketStatus::failed_FallDownFinished);
}

TEST_F(EarthSceneTest, CollectingLoadsTheLaunchSceneAgainWithTheCash) {
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    // The active scene asked for again reloads at once, without the loading scene.
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Earth");
    // A rocket not yet launched shows that the scene was really rebuilt, as its name is Earth
    // before and after.
    EXPECT_FALSE(RocketController::Instance->hasLaunched);
}

TEST_F(EarthSceneTest, ClicksThatCannotHappenSayWhyAndChangeNothing) {
    EXPECT_EQ(run("click nosuchbutton").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("click closeRefillUI").rfind("error: ", 0), 0u);  // its screen is closed
    EXPECT_EQ(run("tap").rfind("error: ", 0), 0u);                  // no flight yet
    // The launches here use gauge values from 0.1 to 1.0; 1.5 lies beyond a full gauge and is
    // refused.
    EXPECT_EQ(run("gauge 1.5").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("get go_attempts"), "0");
}

TEST_F(EarthSceneTest, APartlyFilledTankOpensTheRefillScreen) {
    // Five litres are far too few to fill the tank of 20 after the failed launch has emptied it.
    ASSERT_EQ(run("set currentSilo 5"), "ok");
    ASSERT_EQ(run("gauge 0.1"), "ok");  // a failed launch empties the tank
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 5"), "ok");
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 5"), "ok");
    // The fresh launch scene tops the tank up with the silo's last 5 litres (plus what the
    // silo trickled into the empty tank during the failed flight): not enough.
    const double fuel = std::stod(run("get currentFuel"));
    // Five seconds of flight at 0.05 litres a second add about 0.25 litres, so the tank holds a
    // little over 5 and stays below 5.5.
    EXPECT_GT(fuel, 5.0);
    EXPECT_LT(fuel, 5.5);
    EXPECT_EQ(run("active refillUI"), "true");
    EXPECT_EQ(run("active launchButton"), "false");
    EXPECT_EQ(run("label currentSiloLabel"), "Empty");
    EXPECT_EQ(run("label maxSiloLabel"), "");
    ASSERT_EQ(run("click closeRefillUI"), "ok");
    // With the refill screen closed the tank is still short, so this button is there and not the
    // launch button.
    EXPECT_EQ(run("active notEnoughFuelButton"), "true");
}

}  // namespace
