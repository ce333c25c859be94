/*
 * Checks how fuel moves between the silo and the rocket's tank and how both fill up over time. The
 * amounts live in DataController, where the tests set them before calling the silo or running
 * frames. A direct refuel moves fuel at once, a frame tops up the tank when the rocket stands
 * ready, and the slower refill step runs when the updateDT countdown has run out.
 */
#include <gtest/gtest.h>

#include "economy/HardCurrencyController.hpp"
#include "support/LaunchFixture.hpp"

namespace {

class SiloControllerTest : public LaunchFixture {
protected:
    void SetUp() override {
        savedGame();
        loadEarth();
    }
};

TEST_F(SiloControllerTest, RefuelMovesWhatTheSiloHolds) {
    struct Case {
        float tank, silo, expectedTank, expectedSilo;
        const char* what;
    };
    // Negative amounts count as 0, then tank and silo are added up; the tank gets up to maxFuel
    // and the silo the rest, so 25 + 3 = 28 gives 20 and 8.
    for (Case c : {Case{0, 500, 20, 480, "a full tank's worth"},
                   {5, 15, 20, 0, "exactly what is needed"},
                   {5, 10, 15, 0, "less than needed: all of it"},
                   {20, 7, 20, 7, "a full tank takes nothing"},
                   {25, 3, 20, 8, "the excess goes back into the silo"},
                   {-5, 100, 20, 80, "a negative tank counts as empty"},
                   {4, -6, 4, 0, "a negative silo counts as empty"}}) {
        DataController::maxFuel = 20.0f;
        DataController::currentFuel = c.tank;
        DataController::currentSilo = c.silo;
        silo->refuel();
        EXPECT_EQ(DataController::currentFuel, c.expectedTank) << c.what;
        EXPECT_EQ(DataController::currentSilo, c.expectedSilo) << c.what;
    }
}

TEST_F(SiloControllerTest, ALaunchButtonShowsOnlyWhenTheTankIsFilled) {
    DataController::currentFuel = 5.0f;
    DataController::currentSilo = 10.0f;
    launchButton->setActive(false);
    silo->refuel();
    EXPECT_FALSE(active(launchButton));
    EXPECT_LT(DataController::currentFuel, DataController::maxFuel);

    // The first refuel left 5 + 10 = 15 in the tank and nothing in the silo; now there is enough
    // to fill it and the button appears.
    DataController::currentSilo = 100.0f;
    silo->refuel();
    EXPECT_TRUE(active(launchButton));
}

TEST_F(SiloControllerTest, TheRefillStepFillsTheTankFirstThenTheSiloUpToItsCapacity) {
    DataController::currentFuel = 10.0f;
    // With nothing in the silo, topping up from it cannot blur the tiny refill amount checked
    // below.
    DataController::currentSilo = 0.0f;
    const float dt = 1.0f / 30.0f;
    step(1, dt);  // the countdown started at 0 and expired at start-up; this frame waits
    silo->updateDT = 0.0f;
    step(1, dt);
    EXPECT_EQ(DataController::currentFuel, 10.0f + 0.05f * dt);
    EXPECT_EQ(silo->updateDT, silo->updateInterval);

    step(29, dt);  // within the interval: nothing
    EXPECT_EQ(DataController::currentFuel, 10.0f + 0.05f * dt);

    DataController::currentFuel = 20.0f;
    // One frame adds 0.05 / 30, about 0.0017, which would pass 500, so the result shows the cap.
    DataController::currentSilo = 499.999f;
    silo->updateDT = 0.0f;
    step(1, dt);
    EXPECT_EQ(DataController::currentSilo, 500.0f);
    EXPECT_EQ(DataController::currentFuel, 20.0f);
}

TEST_F(SiloControllerTest, TheSiloShrinksToItsCapacityWhenTheTankBoostEnds) {
    HardCurrencyController::activeFuelTankBoost(1);
    ASSERT_TRUE(HardCurrencyController::isFuelTankBoostActive());
    EXPECT_EQ(DataController::getMaxSiloSize(), 1000.0f);
    silo->fullRefuel();
    EXPECT_EQ(DataController::currentSilo, 1000.0f);
    EXPECT_EQ(DataController::currentFuel, 20.0f);

    device->advanceSeconds(2 * 3600);
    step(1);
    ASSERT_FALSE(HardCurrencyController::isFuelTankBoostActive());
    EXPECT_EQ(DataController::currentSilo, 1000.0f);  // kept until the next refill step

    silo->updateDT = 0.0f;
    step(1);
    EXPECT_EQ(DataController::currentSilo, 500.0f);
}

TEST_F(SiloControllerTest, TheTankIsToppedUpOnlyWhileTheRocketStandsOnTheInGameScreen) {
    DataController::currentFuel = 0.0f;
    DataController::currentSilo = 100.0f;
    inGameUI->setActive(false);
    step(1);
    EXPECT_EQ(DataController::currentFuel, 0.0f);

    // The screen is back on, but a launched rocket is enough to stop the top-up.
    rocket->hasLaunched = true;
    inGameUI->setActive(true);
    step(1);
    EXPECT_EQ(DataController::currentFuel, 0.0f);

    rocket->hasLaunched = false;
    step(1);
    EXPECT_EQ(DataController::currentFuel, 20.0f);
    EXPECT_EQ(DataController::currentSilo, 80.0f);
}

TEST_F(SiloControllerTest, RefillTimes) {
    struct Case {
        float tank, silo;
        int toFullSilo, toFullRocket;
    };
    // At 0.05 a second, the silo time counts the gaps in both: (15 + 400) / 0.05 = 8300. The
    // rocket time sets only the silo against a full tank: (20 - 5) / 0.05 = 300, and it turns
    // negative once the silo holds more than a tank.
    for (Case c : {Case{20, 500, 0, -9600}, {20, 480, 400, -9200}, {5, 100, 8300, -1600}, {0, 5, 10300, 300}}) {
        DataController::currentFuel = c.tank;
        DataController::currentSilo = c.silo;
        EXPECT_EQ(silo->calculateSecondsToFullSilo(), c.toFullSilo) << c.tank << " / " << c.silo;
        EXPECT_EQ(silo->calculateSecondsToFullRocket(), c.toFullRocket) << c.tank << " / " << c.silo;
    }
    DataController::siloSpeed = 0.0f;  // a damaged rate: the longest time, not a crash
    // The last case left 5 in the silo, so this is 15 / 0, an infinite value that has no int form.
    EXPECT_EQ(silo->calculateSecondsToFullRocket(), std::numeric_limits<int32_t>::max());
}

}  // namespace
