/*
 * Checks the operations on the game's saved values: starting or resetting a game, folding old
 * decimal amounts into doubles, paying cash with and without a boost, silo capacity, tutorial ids,
 * offline earnings and the table of saved keys. The values are static and shared, so a test writes
 * them directly, calls one operation and reads them back. Boosts depend on time, which the clock
 * fixture lets a test move forward.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/HardCurrencyController.hpp"
#include "state/DataController.hpp"
#include "support/ClockFixture.hpp"

namespace {

// The clock fixture underneath lets a boost run out without real waiting.
class DataControllerTest : public ClockFixture {
protected:
    DataController data;  // a controller outside any scene: its operations only touch the saved values
};

TEST_F(DataControllerTest, NewGameWritesItsValuesAndLeavesTheOthers) {
    // These three get values that differ from a fresh store, so that overwriting or clearing them
    // would be noticed.
    DataController::currentFuel = 3.5f;
    DataController::GDPR_Consent_Done_At = std::string("1/2/2026 3:04:05 PM");
    DataController::cash_Decimal = Decimal(77);
    // Confirms the starting point: this is a first game and not a reset, which setupNewGame treats
    // differently.
    EXPECT_FALSE(DataController::hasStarted);

    data.setupNewGame();

    EXPECT_TRUE(DataController::hasStarted);
    EXPECT_EQ(DataController::level, 1);
    EXPECT_EQ(DataController::maxFuel, 20.0f);
    EXPECT_EQ(DataController::maxSilo, 500.0f);
    // The silo starts full, equal to its maximum.
    EXPECT_EQ(DataController::currentSilo, 500.0f);
    EXPECT_EQ(DataController::siloSpeed, 0.05f);
    EXPECT_EQ(DataController::maxSpeed, 10);
    EXPECT_EQ(DataController::baseID, 1);
    EXPECT_EQ(DataController::maxDistance.get(), Decimal(10));
    EXPECT_EQ(DataController::cash, 1000.0);
    EXPECT_EQ(DataController::lastDailyReward, -1);
    EXPECT_EQ(DataController::hardCurrency, 50);
    EXPECT_TRUE(DataController::soundOn);
    EXPECT_TRUE(DataController::vibrateOn);
    EXPECT_EQ(DataController::gameVersion, 10702.0f);
    EXPECT_EQ(DataController::tutorialShown.get(), "");
    // Not part of a new game: kept as stored.
    EXPECT_EQ(DataController::currentFuel, 3.5f);
    EXPECT_EQ(DataController::GDPR_Consent_Done_At.get(), "1/2/2026 3:04:05 PM");
    EXPECT_EQ(DataController::cash_Decimal.get(), Decimal(77));
    EXPECT_FALSE(Stores::game().has("newGameStartedAt"));
}

TEST_F(DataControllerTest, TheFirstNewGameKeepsTheDeliveredRemoteVariablesAResetEmptiesThem) {
    auto deliver = [] {
        DataController::interstitial_shown = std::string("1");
        DataController::min_level_show_ad = std::string("3");
        DataController::interstitial_delay = std::string("90");
        DataController::experiment_group = std::string("demo_a");
    };
    deliver();  // the ad network answered before the launch scene set the first game up
    // hasStarted is still false at this call and true after it; that is why the same call further
    // down has another effect.
    data.setupNewGame();
    EXPECT_EQ(DataController::interstitial_shown.get(), "1");
    EXPECT_EQ(DataController::min_level_show_ad.get(), "3");
    EXPECT_EQ(DataController::interstitial_delay.get(), "90");
    EXPECT_EQ(DataController::experiment_group.get(), "demo_a");

    data.setupNewGame();  // a game had started: a reset, and the variables are fetched again
    EXPECT_EQ(DataController::interstitial_shown.get(), "");
    EXPECT_EQ(DataController::min_level_show_ad.get(), "");
    EXPECT_EQ(DataController::interstitial_delay.get(), "");
    EXPECT_EQ(DataController::experiment_group.get(), "");
}

TEST_F(DataControllerTest, ConversionsFoldOlderDecimalsOnce) {
    // 100 + 2500 gives 2600. The decimal is set to zero in the same pass, which is what stops the
    // amount from being added twice.
    DataController::cash = 100.0;
    DataController::cash_Decimal = Decimal(2500);
    // 1.25 is exact in binary, so the converted double can be compared without a tolerance.
    DataController::moonIncome_Decimal = Decimal::parse("1.25").value();
    DataController::marsIncome_Decimal = Decimal(-5);  // negative: left alone

    data.converstions();
    EXPECT_EQ(DataController::cash, 2600.0);
    EXPECT_EQ(DataController::cash_Decimal.get(), Decimal(0));
    EXPECT_EQ(DataController::moonIncome, 1.25);
    EXPECT_EQ(DataController::marsIncome, 0.0);
    EXPECT_EQ(DataController::marsIncome_Decimal.get(), Decimal(-5));

    // A second run finds zero decimals, or the negative one it skips, and so changes nothing.
    data.converstions();
    EXPECT_EQ(DataController::cash, 2600.0);
    EXPECT_EQ(DataController::moonIncome, 1.25);
}

TEST_F(DataControllerTest, AddCashDoublesOnlyWhenAllowedAndBoosted) {
    DataController::cash = 500.0;
    DataController::addCash(1000, true);
    EXPECT_EQ(DataController::cash, 1500.0);

    // From here an allowed payment counts twice: 1500 + 2 * 1000 = 3500. The next one is not
    // allowed to double, so it adds 1000 and gives 4500 although the boost is still running.
    HardCurrencyController::activeIncomeBoost(2);
    DataController::addCash(1000, true);
    EXPECT_EQ(DataController::cash, 3500.0);
    DataController::addCash(1000, false);
    EXPECT_EQ(DataController::cash, 4500.0);

    // There is no floor at zero: 4500 - 10000 leaves -5500.
    DataController::deductCash(10000);
    EXPECT_EQ(DataController::cash, -5500.0);
}

TEST_F(DataControllerTest, SiloCapacityDoublesOnlyDuringTheTankBoost) {
    DataController::maxSilo = 503.0f;
    EXPECT_EQ(DataController::getMaxSiloSize(), 503.0f);
    HardCurrencyController::activeFuelTankBoost(2);
    EXPECT_EQ(DataController::getMaxSiloSize(), 1006.0f);
    // One second past the two hours of the boost. The capacity falls back to 503, so the doubling
    // is worked out on reading and never stored in maxSilo.
    advance(2 * 3600 + 1);
    EXPECT_EQ(DataController::getMaxSiloSize(), 503.0f);
}

TEST_F(DataControllerTest, TutorialShownComparesWholeIds) {
    EXPECT_FALSE(DataController::getTutorialShown(1));
    DataController::setTutorialShown(3);
    DataController::setTutorialShown(1);
    // A repeated id is not added again, and ids stay in the order they were first shown, hence
    // "3,1".
    DataController::setTutorialShown(3);
    EXPECT_EQ(DataController::tutorialShown.get(), "3,1");

    DataController::tutorialShown = std::string("11,21");
    // A plain text search would find 1 inside 11 and 21, and 2 inside 21.
    EXPECT_FALSE(DataController::getTutorialShown(1));
    EXPECT_TRUE(DataController::getTutorialShown(21));
    EXPECT_FALSE(DataController::getTutorialShown(2));

    // Only ids written the way the game writes them count, and every change of the text is seen.
    DataController::tutorialShown = std::string("07, 8,-2,9x,,10");
    // The leading zero, the space and the trailing letter each disqualify their entry. The empty
    // entry is passed over, so the 10 behind it still counts, and a minus sign is accepted.
    EXPECT_FALSE(DataController::getTutorialShown(7));
    EXPECT_FALSE(DataController::getTutorialShown(8));
    EXPECT_TRUE(DataController::getTutorialShown(-2));
    EXPECT_FALSE(DataController::getTutorialShown(9));
    EXPECT_TRUE(DataController::getTutorialShown(10));
    // Removed through the store and not through the property, so a remembered parse of the old
    // text must not answer the next query.
    Stores::game().remove("tutorialShown");
    EXPECT_FALSE(DataController::getTutorialShown(10));
}

TEST_F(DataControllerTest, OfflineEarningPerDay) {
    EXPECT_NEAR(DataController::getTotalOfflineEarning_PerDay(), 1000.0, 1e-9);
    // The bonus is a percentage: 1000 plus 50 % is 1500.
    DataController::offlineCashBonus = 50;
    EXPECT_NEAR(DataController::getTotalOfflineEarning_PerDay(), 1500.0, 1e-9);
    DataController::offlineCashBonus = 0;
    DataController::spaceStationIncome = 1.0;
    DataController::alphaIncome = 2.0;
    // Incomes are per second and the base is per day: 1 + 2 + 1000 / 86400 = 3.011574...
    EXPECT_NEAR(DataController::getTotalOfflineEarning_PerSecond(), 3.011574074074074, 1e-15);
}

TEST(SavedKeys, EveryKeyIsKnownOnceByKeyAndByProperty) {
    std::set<std::string_view> keys;
    for (const auto& info : DataController::savedKeys()) {
        // insert reports false in second when the key is already in the set, so a duplicate fails
        // here with its name.
        EXPECT_TRUE(keys.insert(info.key).second) << info.key;
        EXPECT_EQ(DataController::findSavedKey(info.property)->key, info.key);
    }
    // Property and key differ for the double-valued cash and incomes; the name wins.
    EXPECT_EQ(DataController::findSavedKey("cash")->key, "cash_Double");
    EXPECT_EQ(DataController::findSavedKey("cash_Double")->type, ValueType::Double);
    // The key "cash" belongs to the property cash_Decimal, while a property is itself called cash.
    // A lookup therefore has to try property names before keys, or "cash" would return the decimal
    // entry.
    EXPECT_EQ(DataController::findSavedKey("cash_Decimal")->key, "cash");
    EXPECT_EQ(DataController::findSavedKey("moonIncome_Double")->property, "moonIncome");
    // A name that is neither a property nor a key gives null, which callers have to check before
    // using the result.
    EXPECT_EQ(DataController::findSavedKey("nope"), nullptr);
}

}  // namespace
