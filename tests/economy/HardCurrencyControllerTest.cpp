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
    EXPECT_EQ(HC::getRemainingTime("not a date"), "");
}

TEST_F(BoostTest, StacksOnARunningBoostAndRestartsFromNowAfterIt) {
    DataController::fuelTankBoostEnd = now().addMinutes(30).toString();
    HC::activeFuelTankBoost(2);
    EXPECT_EQ(DataController::fuelTankBoostEnd.get(), now().addMinutes(150).toString());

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
    for (const Case& c : {Case{5400, "1:30"}, Case{2 * 3600 + 5 * 60, "2:5"}, Case{59 * 60 + 59, "0:59"},
                          Case{0, ""}, Case{-10, ""}, Case{12 * 3600, "12:0"}}) {
        std::string end = now().addSeconds(c.secondsLeft).toString();
        EXPECT_EQ(HC::getRemainingTime(end), c.text) << c.secondsLeft;
    }
    EXPECT_EQ(HC::getRemainingTime(""), "");
}

TEST(BoostWithoutClock, EveryBoostCountsAsInactive) {
    Stores::resetForTests();
    ASSERT_EQ(ServerController::Instance, nullptr);
    DataController::incomeBoostEnd = std::string("12/31/9999 11:59:59 PM");
    EXPECT_FALSE(HC::isIncomeBoostActive());
    EXPECT_EQ(HC::getRemainingTime(DataController::incomeBoostEnd), "");
    Stores::resetForTests();
}

}  // namespace
