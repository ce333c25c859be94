/*
 * Checks the figures on the out-of-fuel screen: fuel needed for a launch, silo reserve, waiting
 * times and the refill bar. Each test sets the fuel state in DataController, opens the screen by
 * activating noFuelUI and advances one step, in which the labels are refreshed. The fixture leaves
 * the screen closed, so a test that skips the activation sees no change.
 */
#include <gtest/gtest.h>

#include "launch/SiloController.hpp"
#include "launch/UIController_NoFuel.hpp"
#include "support/OutcomeFixture.hpp"
#include "ui/Bar.hpp"

namespace {

class NoFuelTest : public OutcomeFixture {
protected:
    NoFuelTest() {
        silo = &controllers->addComponent<SiloController>();
        silo->setEnabled(false);  // the silo stays as the test sets it
        screen = &controllers->addComponent<UIController_NoFuel>();
        screen->noFuelUI = object("refillUI", false);
        screen->siloController = silo;
        screen->launchFuelRequiredLabel = label("launchFuelRequiredLabel");
        screen->fuelReserveValue = label("fuelReserveValue");
        screen->rocketRefillTimeLabel = label("rocketRefillTimeLabel");
        screen->tankRefillTimeLabel = label("tankRefillTimeLabel");
        screen->RVSavedTimeLabel = label("RVSavedTimeLabel");
        screen->RVSavedTimeLabel_Short = label("RVSavedTimeLabel_Short");
        screen->refillBar = &object("refillBar")->addComponent<Bar>();
        start();
    }

    SiloController* silo = nullptr;
    UIController_NoFuel* screen = nullptr;
};

TEST_F(NoFuelTest, ShowsWhatALaunchNeedsAndHowLongTheSiloTakes) {
    DataController::maxFuel = 30.0f;
    DataController::currentFuel = 12.0f;
    DataController::currentSilo = 6.0f;  // 24 litres short of a tank: 480 s at 0.05 l/s
    screen->noFuelUI->setActive(true);
    step();
    // The rocket time is in minutes: 480 s are 8.0. It compares the silo with a full tank and
    // leaves out the 12 litres already in the rocket; counting them would give 4.0. The tank times
    // are in hours: 10,240 s are about 2.84, shown as 2.8.
    EXPECT_EQ(screen->launchFuelRequiredLabel->text, "Launch requires 30L fuel");
    EXPECT_EQ(screen->fuelReserveValue->text, "6.0L");
    EXPECT_EQ(screen->rocketRefillTimeLabel->text, "8.0");
    // (500 + 30) - (6 + 12) = 512 litres: 10,240 s.
    EXPECT_EQ(screen->tankRefillTimeLabel->text, "2.8");
    EXPECT_EQ(screen->RVSavedTimeLabel->text, "Save 2.8hrs");
    EXPECT_EQ(screen->RVSavedTimeLabel_Short->text, "2.8 hours to full refill");
    EXPECT_FLOAT_EQ(screen->refillBar->currentPercentage, 6.0f / 500.0f);
}

TEST_F(NoFuelTest, AnEmptySiloShowsNoReserve) {
    DataController::currentSilo = 0.0f;
    DataController::currentFuel = 0.0f;
    screen->noFuelUI->setActive(true);
    step();
    EXPECT_EQ(screen->fuelReserveValue->text, "0.0L");
    EXPECT_EQ(screen->refillBar->currentPercentage, 0.0f);
}

TEST_F(NoFuelTest, ASiloThatHoldsATankAlreadyShowsNoTimeLeft) {
    // 400 litres exceed what the tank takes, so the missing amount would be negative; the time
    // stops at zero.
    DataController::currentSilo = 400.0f;
    DataController::currentFuel = 0.0f;
    screen->noFuelUI->setActive(true);
    step();
    EXPECT_EQ(screen->rocketRefillTimeLabel->text, "0.0");
}

TEST_F(NoFuelTest, NothingChangesWhileTheScreenIsClosed) {
    step();
    // The labels were created without text, so an empty string means the step wrote nothing.
    EXPECT_EQ(screen->fuelReserveValue->text, "");
    EXPECT_EQ(screen->launchFuelRequiredLabel->text, "");
}

}  // namespace
