/*
 * Tests timed boosts and the ways to get them: direct activation, purchase with hard currency, and
 * bundles. A boost is stored as the text of its end time, and whether it is active follows from
 * comparing that end with the shared clock. New hours are added to an end still ahead, otherwise
 * to the present time. Without a clock a purchase is refused, while a bundle puts its hours aside
 * until applyPendingBoosts is called with a clock running.
 */
#include <gtest/gtest.h>

#include "economy/HardCurrencyController.hpp"
#include "state/DataController.hpp"
#include "support/ClockFixture.hpp"

namespace {

using HC = HardCurrencyController;

class BoostTest : public ClockFixture {};

TEST_F(BoostTest, ActiveExactlyWhileTheEndLiesAhead) {
    EXPECT_FALSE(HC::isIncomeBoostActive());
    DataController::incomeBoostEnd = now().toString();
    EXPECT_FALSE(HC::isIncomeBoostActive());  // equal to now: over
    DataController::incomeBoostEnd = now().addSeconds(1).toString();
    EXPECT_TRUE(HC::isIncomeBoostActive());
    DataController::incomeBoostEnd = std::string("not a date");
    EXPECT_FALSE(HC::isIncomeBoostActive());
    // An end that cannot be read gives an empty text, the same as a boost that is over.
    EXPECT_EQ(HC::getRemainingTime("not a date"), "");
}

TEST_F(BoostTest, StacksOnARunningBoostAndRestartsFromNowAfterIt) {
    // The 30 minutes still left are kept: 30 + 2 * 60 = 150.
    DataController::fuelTankBoostEnd = now().addMinutes(30).toString();
    HC::activeFuelTankBoost(2);
    EXPECT_EQ(DataController::fuelTankBoostEnd.get(), now().addMinutes(150).toString());

    // Over by a single second, so the new two hours count from now and not from the old end.
    DataController::fuelTankBoostEnd = now().addSeconds(-1).toString();
    HC::activeFuelTankBoost(2);
    EXPECT_EQ(DataController::fuelTankBoostEnd.get(), now().addHours(2).toString());

    HC::activeRefuelBoost(4);
    EXPECT_TRUE(HC::isRefuelBoostActive());
}

TEST_F(BoostTest, RemainingTimeText) {
    struct Case {
        double secondsLeft;
        const char* text;
    };
    // Hours and minutes are written without leading zeros, and leftover seconds are dropped: 7500
    // s gives 2:5, not 2:05, and 3599 s gives 0:59. Zero or less gives an empty text.
    for (const Case& c : {Case{5400, "1:30"}, Case{2 * 3600 + 5 * 60, "2:5"}, Case{59 * 60 + 59, "0:59"},
                          Case{0, ""}, Case{-10, ""}, Case{12 * 3600, "12:0"}}) {
        std::string end = now().addSeconds(c.secondsLeft).toString();
        EXPECT_EQ(HC::getRemainingTime(end), c.text) << c.secondsLeft;
    }
    EXPECT_EQ(HC::getRemainingTime(""), "");
}

TEST(BoostWithoutClock, EveryBoostCountsAsInactive) {
    // This test has no fixture, so it clears the saved values itself, before and after.
    Stores::resetForTests();
    // With a clock left over from another test, the checks below would not test what they claim
    // to.
    ASSERT_EQ(ServerController::Instance, nullptr);
    // So far ahead that the boost can count as inactive only because the clock is missing, not
    // because it ran out.
    DataController::incomeBoostEnd = std::string("12/31/9999 11:59:59 PM");
    EXPECT_FALSE(HC::isIncomeBoostActive());
    EXPECT_EQ(HC::getRemainingTime(DataController::incomeBoostEnd), "");
    Stores::resetForTests();
}

}  // namespace

namespace {

// The purchase buttons and the bundles, on a controller in a scene with or without a clock.
class BoostPurchaseTest : public ClockFixture {
protected:
    // Created on first use and then reused. The frame after creation lets the component start
    // before a button is pressed. Tests that call only the static grants never create one.
    HC& controller() {
        if (!hc) {
            hc = &engine->scenes().activeScene().createObject("HardCurrency").addComponent<HC>();
            engine->step(1.0f / 30.0f);
        }
        return *hc;
    }
    // The frame after the destroy is needed before the shared instance is gone. The assertion ends
    // only this helper, not the test calling it.
    void removeClock() {
        destroy(&ServerController::Instance->gameObject());
        engine->step(1.0f / 30.0f);
        ASSERT_EQ(ServerController::Instance, nullptr);
    }
    // Points into the scene, which owns the component.
    HC* hc = nullptr;
};

TEST_F(BoostPurchaseTest, EachButtonSpendsItsPriceForItsHours) {
    struct Case {
        // Pointers to the button handler and to the saved end let one loop drive both kinds of
        // boost.
        void (HC::*button)();
        int price;
        Saved<std::string>* end;
        int hours;
    };
    const Case cases[] = {
        {&HC::incomeBoost_2hr_OnClick, 125, &DataController::incomeBoostEnd, 2},
        {&HC::incomeBoost_4hr_OnClick, 200, &DataController::incomeBoostEnd, 4},
        {&HC::incomeBoost_12hr_OnClick, 550, &DataController::incomeBoostEnd, 12},
        {&HC::tankBoost_2hr_OnClick, 175, &DataController::fuelTankBoostEnd, 2},
        {&HC::tankBoost_4hr_OnClick, 325, &DataController::fuelTankBoostEnd, 4},
        {&HC::tankBoost_12hr_OnClick, 850, &DataController::fuelTankBoostEnd, 12},
    };
    for (const Case& c : cases) {
        // Both ends are cleared in each round. Otherwise the purchases would stack, and the 4-hour
        // boost after the 2-hour one would end in 6 hours.
        DataController::incomeBoostEnd = std::string();
        DataController::fuelTankBoostEnd = std::string();
        // One short of the price: nothing is spent and no boost begins.
        DataController::hardCurrency = c.price - 1;
        (controller().*c.button)();
        EXPECT_EQ(DataController::hardCurrency.get(), c.price - 1);
        EXPECT_EQ(c.end->get(), "");
        // The 7 left over shows that exactly the price is taken, not the whole balance.
        DataController::hardCurrency = c.price + 7;
        (controller().*c.button)();
        EXPECT_EQ(DataController::hardCurrency.get(), 7);
        EXPECT_EQ(c.end->get(), now().addHours(c.hours).toString()) << c.price;
    }
}

TEST_F(BoostPurchaseTest, NoBoostIsBoughtWhileTheClockIsNotReady) {
    HC& hc = controller();
    ServerController::Instance->isReady = false;
    // Enough for both purchases, 125 + 850 = 975, so only the clock can be the reason for
    // refusing.
    DataController::hardCurrency = 1000;
    hc.incomeBoost_2hr_OnClick();
    hc.tankBoost_12hr_OnClick();
    EXPECT_EQ(DataController::hardCurrency.get(), 1000);
    EXPECT_EQ(DataController::incomeBoostEnd.get(), "");
    // A refused purchase is not put aside for later either, unlike a bundle's hours.
    EXPECT_EQ(DataController::pendingIncomeBoostHours.get(), 0);
}

TEST_F(BoostPurchaseTest, ABundleGrantedWithoutAClockKeepsItsHoursUntilOneRuns) {
    DataController::incomeBoostEnd = now().addHours(1).toString();  // still running
    removeClock();
    DataController::hardCurrency = 10;
    DataController::currentFuel = 0.0f;
    HC::grantStarterBundle();
    // The currency and the fuel are granted at once, 10 + 100 = 110; only the boosts have to wait
    // for a time.
    EXPECT_EQ(DataController::hardCurrency.get(), 110);
    EXPECT_EQ(DataController::currentFuel.get(), DataController::maxFuel.get());
    EXPECT_EQ(DataController::pendingIncomeBoostHours.get(), 2);
    EXPECT_EQ(DataController::pendingFuelTankBoostHours.get(), 2);

    engine->scenes().activeScene().createObject("Clock").addComponent<ServerController>();
    // The new clock gets a frame before the pending hours are applied, because they need a present
    // time to be added to.
    engine->step(1.0f / 30.0f);
    HC::applyPendingBoosts();
    EXPECT_EQ(DataController::pendingIncomeBoostHours.get(), 0);
    // Stacked on the hour that was left.
    EXPECT_EQ(DataController::incomeBoostEnd.get(), now().addHours(3).toString());
}

TEST_F(BoostPurchaseTest, TheStarterBundleStacksOnARunningIncomeBoost) {
    DataController::incomeBoostEnd = now().addHours(1).toString();
    HC::grantStarterBundle();
    EXPECT_EQ(DataController::incomeBoostEnd.get(), now().addHours(3).toString());
    // The tank had no boost running, so its two hours count from now, while the income boost grew
    // from 1 hour to 3.
    EXPECT_EQ(DataController::fuelTankBoostEnd.get(), now().addHours(2).toString());
    HC::grantBundle1();
    // This bundle adds four more income hours: 3 + 4 = 7.
    EXPECT_EQ(DataController::incomeBoostEnd.get(), now().addHours(7).toString());
}

}  // namespace
