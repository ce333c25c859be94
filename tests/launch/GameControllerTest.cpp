/*
 * Exercises the launch scene's game controller, from its state on loading to the choice of the
 * next scene. Saved state sits in static DataController fields, so a test writes those first,
 * often after savedGame(), and then calls loadEarth() to start the controller from them. The check
 * tests mark the rocket as launched and call the level-up and game-over checks directly, or run
 * frames until the controller's timer does. The economy tests change the static fields after
 * loading, because the price and cash formulas read them at each call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Time.hpp"
#include "support/LaunchFixture.hpp"

namespace {

class GameControllerTest : public LaunchFixture {};

// Values from earlier play are set first to show what a new game clears: the launch earnings and
// hasShownSpaceRV are reset, while the consent time still reaches the log. The silo holds 500
// before the 20-unit tank is filled from it, hence 480.
TEST_F(GameControllerTest, NewGameStartsWithAFullTankFromTheSilo) {
    ASSERT_FALSE(DataController::hasStarted);
    DataController::launchCashEarn = 55.0;
    DataController::hasShownSpaceRV = true;
    DataController::GDPR_Consent_Done_At = std::string("3/14/2026 9:00:00 AM");
    loadEarth();

    EXPECT_TRUE(DataController::hasStarted);
    EXPECT_EQ(DataController::currentFuel, 20.0f);
    EXPECT_EQ(DataController::currentSilo, 480.0f);
    EXPECT_EQ(game->currentSpeed, 10);
    EXPECT_EQ(game->levelUpDistance, Decimal(7500));
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_FALSE(DataController::hasShownSpaceRV);
    EXPECT_EQ(DataController::launchCashEarn, 0.0);
    EXPECT_TRUE(active(tutorialPanels));
    EXPECT_TRUE(active(screenFX));
    EXPECT_TRUE(newRocketPanel->activeSelf());
    EXPECT_FALSE(active(inGameUI));  // a new game opens the tutorial, not the in-game screen
    EXPECT_TRUE(active(launchButton));
    EXPECT_TRUE(log.contains("DataController.GDPR_Consent_Done_At==3/14/2026 9:00:00 AM"));
    ASSERT_EQ(analytics.named("Start:game").size(), 1u);
    EXPECT_EQ(analytics.named("Start:game")[0].service, "progression");
}

// The tank is topped up: it holds 12 of 20 units, so 8 leave the silo's 500 and 492 remain.
// Loading also adds cash_Decimal to cash, 100 + 2500 = 2600.
TEST_F(GameControllerTest, ResumedGameShowsTheInGameScreenAndFoldsOlderValues) {
    savedGame(4);
    DataController::cash = 100.0;
    DataController::cash_Decimal = Decimal(2500);
    DataController::currentFuel = 12.0f;
    loadEarth();

    EXPECT_EQ(DataController::level, 4);  // not a new game
    EXPECT_TRUE(active(inGameUI));
    EXPECT_FALSE(active(refillUI));
    EXPECT_EQ(DataController::cash, 2600.0);
    EXPECT_EQ(game->levelUpDistance, Decimal(49700));
    EXPECT_EQ(DataController::currentFuel, 20.0f);
    EXPECT_EQ(DataController::currentSilo, 492.0f);
}

TEST_F(GameControllerTest, AResumedGameWithTooLittleInTheSiloOpensTheRefillScreen) {
    savedGame(4);
    DataController::currentSilo = 7.0f;
    DataController::currentFuel = 0.0f;
    loadEarth();

    // It all goes into the tank, which stays short.
    EXPECT_EQ(DataController::currentFuel, 7.0f);
    EXPECT_EQ(DataController::currentSilo, 0.0f);
    EXPECT_TRUE(active(refillUI));
    EXPECT_FALSE(active(launchButton));
}

// The start speed is maxSpeed x (1 + speedBonus / 100) with the fraction cut off, not rounded: 25
// x 1.07 = 26.75 gives 26. The case of 10 and 10 lands on the whole number 11, where a product
// that came out slightly low would lose a full unit.
TEST_F(GameControllerTest, StartSpeedAppliesTheSpeedBonusInSinglePrecision) {
    struct Case {
        int speedBonus, maxSpeed, expected;
    };
    for (Case c : {Case{0, 10, 10}, {3, 10, 10}, {10, 10, 11}, {50, 15, 22}, {7, 25, 26}, {33, 3, 3}}) {
        savedGame();
        DataController::speedBonus = c.speedBonus;
        DataController::maxSpeed = c.maxSpeed;
        loadEarth();
        EXPECT_EQ(game->currentSpeed, c.expected) << "speedBonus " << c.speedBonus << ", maxSpeed " << c.maxSpeed;
    }
}

// The checks, called directly on a scene whose rocket has launched.
class GameControllerCheckTest : public LaunchFixture {
protected:
    // Just the flag is set, without a real launch, so tank and distance stay where a test puts
    // them. Tests that need the launch itself put hasLaunched back to false before launchAt().
    void SetUp() override {
        savedGame(2);
        loadEarth();
        rocket->hasLaunched = true;
    }
};

TEST_F(GameControllerCheckTest, ReachingTheRequirementExactlyLevelsUp) {
    game->currentDistance = game->levelUpDistance - Decimal::parse("0.001").value();
    game->levelUpCheck();
    EXPECT_FALSE(game->stageEnded);

    game->currentDistance = game->levelUpDistance;
    game->levelUpCheck();
    EXPECT_TRUE(game->stageEnded);
    EXPECT_TRUE(active(levelUpUI));
    EXPECT_FALSE(active(gameOverUI));
}

// Both end conditions hold here, so the hasLaunched guard alone keeps the stage open.
TEST_F(GameControllerCheckTest, NothingIsCheckedBeforeLaunch) {
    rocket->hasLaunched = false;
    game->currentDistance = game->levelUpDistance;
    DataController::currentFuel = 0.0f;
    game->levelUpCheck();
    game->gameOverCheck();
    EXPECT_FALSE(game->stageEnded);
}

// Finishing level 15 takes base 2 or higher, and level 29 takes base 3. With a smaller base the
// stage still ends, but the upgrade screen opens in place of the level-up screen.
TEST_F(GameControllerCheckTest, LevelsFifteenAndTwentyNineNeedABiggerBase) {
    struct Case {
        int level, baseID;
        bool baseUpgradeRequired;
    };
    for (Case c : {Case{15, 1, true}, {15, 2, false}, {15, 3, false}, {29, 1, true}, {29, 2, true}, {29, 3, false},
                   {14, 1, false}, {16, 1, false}, {30, 2, false}}) {
        DataController::level = c.level;
        DataController::baseID = c.baseID;
        // The cases share one scene, so the state left by the previous case is cleared by hand. A
        // panel still open from it would be counted as this case's result.
        game->stageEnded = false;
        game->levelUpDistance = game->getLevelUpRequirement(c.level);
        game->currentDistance = game->levelUpDistance + Decimal(123);
        levelUpUI->setActive(false);
        baseUpgradeRequiredUI->setActive(false);

        game->levelUpCheck();

        SCOPED_TRACE("level " + std::to_string(c.level) + ", base " + std::to_string(c.baseID));
        EXPECT_TRUE(game->stageEnded);
        EXPECT_EQ(game->currentDistance, game->levelUpDistance);  // clamped to the requirement
        EXPECT_EQ(DataController::level, c.level);                // the screens level up, not the check
        EXPECT_EQ(active(baseUpgradeRequiredUI), c.baseUpgradeRequired);
        EXPECT_EQ(active(levelUpUI), !c.baseUpgradeRequired);
    }
}

TEST_F(GameControllerCheckTest, AnEmptyTankEndsTheFlight) {
    DataController::currentFuel = 0.0f;
    game->gameOverCheck();
    EXPECT_TRUE(game->stageEnded);
    EXPECT_TRUE(active(gameOverUI));
}

// Distance alone can end the flight. At 4,999 of 5,000 m the half unit of fuel is left as it is;
// at 5,000 m the check itself sets the tank to zero.
TEST_F(GameControllerCheckTest, ReachingTheMaximumEmptiesATankThatStillShowsFuel) {
    rocket->calculatedMaxTravelDistance = Decimal(5000);
    DataController::currentFuel = 0.5f;
    game->currentDistance = Decimal(4999);
    game->gameOverCheck();
    EXPECT_FALSE(game->stageEnded);
    EXPECT_EQ(DataController::currentFuel, 0.5f);

    game->currentDistance = Decimal(5000);
    game->gameOverCheck();
    EXPECT_TRUE(game->stageEnded);
    EXPECT_EQ(DataController::currentFuel, 0.0f);
    EXPECT_TRUE(active(gameOverUI));
}

// Either check ends a boosted stage, yet neither the game-over nor the level-up screen opens.
// stageEnded is cleared between the halves so that levelUpCheck() has a running stage to end.
TEST_F(GameControllerCheckTest, ABoostedFlightOpensTheBoostedResultInstead) {
    rocket->isBoosted = true;
    DataController::currentFuel = 0.0f;
    game->gameOverCheck();
    EXPECT_TRUE(game->stageEnded);
    EXPECT_FALSE(active(gameOverUI));
    EXPECT_FALSE(active(inGameUI));

    game->stageEnded = false;
    game->currentDistance = game->levelUpDistance;
    game->levelUpCheck();
    EXPECT_TRUE(game->stageEnded);
    EXPECT_FALSE(active(levelUpUI));
}

TEST_F(GameControllerCheckTest, LevelUpWinsOverOutOfFuelInTheSameTick) {
    rocket->hasLaunched = false;
    launchAt(1.0f);
    // The requirement is the flight's maximum: the tank empties as it is reached.
    game->levelUpDistance = rocket->calculatedMaxTravelDistance;
    // At 30 frames a second this is the eight seconds a full-gauge flight takes. Both endings are
    // then true when the check runs, and it has to prefer the level-up.
    step(240);
    ASSERT_EQ(game->currentDistance, game->levelUpDistance);
    ASSERT_EQ(DataController::currentFuel, 0.0f);
    step(4);  // 4 frames of 1/30 s pass the 0.1 s interval
    EXPECT_TRUE(game->stageEnded);
    EXPECT_TRUE(active(levelUpUI));
    EXPECT_FALSE(active(gameOverUI));
}

// Frame times add up in updateDT, and the checks run when the sum is greater than updateInterval.
// One frame of exactly that length leaves the two equal, and another millisecond tips it over. The
// sum then restarts from zero, so the excess is not carried into the next interval.
TEST_F(GameControllerCheckTest, TheChecksRunOnlyOnceTheIntervalIsExceeded) {
    DataController::currentFuel = 0.0f;
    game->updateDT = 0.0f;
    step(1, game->updateInterval);  // exactly the interval: not yet
    EXPECT_FALSE(game->stageEnded);
    EXPECT_EQ(game->updateDT, game->updateInterval);

    step(1, 0.001f);
    EXPECT_TRUE(game->stageEnded);
    EXPECT_EQ(game->updateDT, 0.0f);
}

// A gauge of 0.1 is below the 0.2 a launch needs. The failure empties the tank, so the stage ends
// at the next check, but a failed launch keeps the out-of-fuel screen closed.
TEST_F(GameControllerCheckTest, AFailedLaunchEndsAtTheFirstTickWithoutTheOutOfFuelScreen) {
    rocket->hasLaunched = false;
    EXPECT_FALSE(launchAt(0.1f));
    EXPECT_EQ(rocket->currentStatus, RocketStatus::failed_GoingUp);
    EXPECT_EQ(DataController::currentFuel, 0.0f);
    step(4);
    EXPECT_TRUE(game->stageEnded);
    EXPECT_FALSE(active(gameOverUI));
}

class GameControllerEconomyTest : public LaunchFixture {
protected:
    void SetUp() override {
        savedGame();
        loadEarth();
    }
};

// Up to level 100 the requirement comes from a table; beyond it, it is level x 40,000 m, so level
// 101 needs 4,040,000. Level 60,000 needs 2,400,000,000, more than the 2,147,483,647 of a signed
// 32-bit integer, so the product has to be formed in a wider type.
TEST_F(GameControllerEconomyTest, LevelRequirementFromTheTableAndBeyondIt) {
    struct Case {
        int level;
        long long metres;
    };
    for (Case c : {Case{1, 7500}, {2, 17200}, {50, 24430200}, {100, 95814100}, {101, 4040000}, {250, 10000000},
                   // below the table: level 1's requirement
                   {0, 7500}, {-3, 7500},
                   // far above: no 32-bit wrap to a negative requirement
                   {60000, 2400000000LL}}) {
        EXPECT_EQ(game->getLevelUpRequirement(c.level), Decimal(c.metres)) << "level " << c.level;
    }
}

// Cash is metres x power x modifier. The power is 4 for levels 0 to 2 and 2^level from there, so
// level 1 earns 7500 x 4 x 0.00623546511627907 = 187.06. Above the table the modifier stays at
// level 100's value of 8 while the power keeps growing: level 101 earns 4,040,000 x 2^101 x 8,
// about 8.19E+37.
TEST_F(GameControllerEconomyTest, LaunchCashFollowsLevelPowerAndModifier) {
    struct Case {
        int level;
        long long metres;
        double expected;
    };
    for (Case c : {Case{1, 7500, 187.06395348837208}, {2, 7500, 187.06395348837208}, {3, 31200, 613.00000000000068},
                   {10, 304500, 32792.375000000058},
                   // levels without a modifier use the nearest table level's
                   {0, 7500, 187.06395348837208}, {101, 4040000, 8.1940934798752749E+37}}) {
        DataController::level = c.level;
        game->currentDistance = Decimal(c.metres);
        EXPECT_EQ(game->calculateCashEarn(), c.expected) << "level " << c.level;
    }
    game->currentDistance = Decimal(0);
    EXPECT_EQ(game->calculateCashEarn(), 0.0);
}

// The power follows the current level, but the modifier is that of the level before: level 3
// multiplies by 2^3 = 8 and by level 2's modifier. Level 1 has no lower table entry and uses its
// own.
TEST_F(GameControllerEconomyTest, BestLaunchCashLooksTheModifierUpOneLevelLower) {
    // The best launch has a full gauge: 20 x 37.95 x 10 = 7590 m at level 1.
    EXPECT_EQ(game->calculateMaxCashEarn_ForTimeTravelOnly(), 7590.0 * 4 * 0.00623546511627907);

    DataController::level = 3;
    DataController::maxFuel = 40.0f;
    DataController::maxSpeed = 20;
    // 40 x 37.95 x 20 = 30,360 m, with the full gauge passed in as 1.0f.
    EXPECT_EQ(rocket->calculateMaxTravelDistance(false, 1.0f), Decimal(30360));
    const double level2Modifier = 1009.646511627907 / (20240.0 * 8);  // level 2's modifier
    EXPECT_DOUBLE_EQ(game->calculateMaxCashEarn_ForTimeTravelOnly(), 30360.0 * 8 * level2Modifier);

    DataController::level = 150;  // modifier clamped to level 100, power not
    const double power = std::pow(2.0, 149);
    EXPECT_EQ(game->calculateMaxCashEarn_ForTimeTravelOnly(), 30360.0 * (power + power) * 8.0);
}

TEST_F(GameControllerEconomyTest, BestLaunchCashDoesNotDependOnTheGaugeOfThisLaunch) {
    const double best = game->calculateMaxCashEarn_ForTimeTravelOnly();
    for (float gauge : {0.0f, 0.3f, 1.0f}) {
        rocket->gaugeBonusPercentage = gauge;
        EXPECT_EQ(game->calculateMaxCashEarn_ForTimeTravelOnly(), best) << "gauge " << gauge;
    }
}

// Each price is a base times a growth factor to the power of the bonus level: silo 650 x 1.5^n,
// speed 600 x 1.43^n, idle cash 400 x 1.6^n. The factors are single-precision values, and 1.43 and
// 1.6 have no exact form there, so the first speed step costs 857.99996852874756 and not 858.
// Writing them as doubles would shift these prices.
TEST_F(GameControllerEconomyTest, UpgradePrices) {
    struct Case {
        int exponent;
        double silo, speed, idle;
    };
    for (Case c : {Case{0, 650.0, 600.0, 400.0}, {1, 975.0, 857.99996852874756, 640.00000953674316},
                   {2, 1462.5, 600.0 * 1.4299999475479126 * 1.4299999475479126, 1024.0000305175784}}) {
        DataController::siloUpgradeLevel = c.exponent;
        DataController::speedBonus = c.exponent;
        DataController::offlineCashBonus = c.exponent;
        EXPECT_EQ(game->getSiloUpgradePrice(), c.silo) << c.exponent;
        EXPECT_DOUBLE_EQ(game->getSpeedUpgradePrice(), c.speed) << c.exponent;
        EXPECT_EQ(game->getIdleCashBonusUpgradePrice(), c.idle) << c.exponent;
    }
    DataController::speedBonus = 3;
    EXPECT_EQ(game->getSpeedUpgradePrice(), 1754.5240069333147);
    DataController::siloUpgradeLevel = 4;
    EXPECT_EQ(game->getSiloUpgradePrice(), 3290.625);
}

// A level adds 10 to the tank, 5 to the speed and 3 to the silo, then raises the silo to the new
// tank if it is smaller. From 20 and 30 the silo would be 23 against a tank of 40, so it becomes
// 40, while 38 + 3 = 41 is kept.
TEST_F(GameControllerEconomyTest, LevelUpKeepsTheSiloAtLeastOneTank) {
    struct Case {
        float maxSilo, maxFuel, expectedSilo;
    };
    for (Case c : {Case{20, 30, 40}, {500, 20, 503}, {37, 30, 40}, {38, 30, 41}}) {
        DataController::level = 7;
        DataController::maxSpeed = 40;
        DataController::maxSilo = c.maxSilo;
        DataController::maxFuel = c.maxFuel;
        game->levelUpRocket();
        EXPECT_EQ(DataController::level, 8);
        EXPECT_EQ(DataController::maxFuel, c.maxFuel + 10);
        EXPECT_EQ(DataController::maxSpeed, 45);
        EXPECT_EQ(DataController::maxSilo, c.expectedSilo) << c.maxSilo << " / " << c.maxFuel;
    }
}

// This is not the exact reverse of levelling up: tank and speed lose the same 10 and 5, but the
// silo is set to the new tank size, here from 512 to 50.
TEST_F(GameControllerEconomyTest, LevelDownSetsTheSiloToTheNewTank) {
    DataController::level = 5;
    DataController::maxFuel = 60.0f;
    DataController::maxSpeed = 30;
    DataController::maxSilo = 512.0f;
    game->levelDownRocket();
    EXPECT_EQ(DataController::level, 4);
    EXPECT_EQ(DataController::maxFuel, 50.0f);
    EXPECT_EQ(DataController::maxSpeed, 25);
    EXPECT_EQ(DataController::maxSilo, 50.0f);
}

TEST_F(GameControllerEconomyTest, CashText) {
    struct Case {
        double cash;
        const char* text;
    };
    for (Case c : {Case{9999, "9999"}, {1000000, "1.0M"}, {2500000, "2M"}, {12345678901.0, "12.3KM"}}) {
        DataController::cash = c.cash;
        EXPECT_EQ(game->getCashString(), c.text) << c.cash;
    }
}

// The call compares strictly and reports, but does not store the record, so a second call sends
// the four events again. A caller that wants a single report has to ask once and then save the
// distance.
TEST_F(GameControllerEconomyTest, ANewRecordIsReportedToBothSinksEveryTimeItIsAsked) {
    DataController::maxDistance = Decimal(7590);
    DataController::launchCashEarn = 187.06395348837208;
    game->currentDistance = Decimal(7590);
    EXPECT_FALSE(game->isNewDistanceRecord());  // equal is no record
    EXPECT_TRUE(analytics.named("new_record_distance").empty());
    EXPECT_TRUE(analytics.named("new_record_cash").empty());

    game->currentDistance = Decimal::parse("7590.001").value();
    analytics.events.clear();
    EXPECT_TRUE(game->isNewDistanceRecord());
    EXPECT_EQ(DataController::maxDistance.get(), Decimal(7590));  // the callers store it

    ASSERT_EQ(analytics.events.size(), 4u);
    const struct {
        const char* service;
        const char* name;
        const char* param;
        const char* value;
    } expected[] = {
        {"attribution", "new_record_distance", "travel_distance", "7590.001"},
        {"attribution", "new_record_cash", "cash_earned_amount", "187.063953488372"},
        {"social", "new_record_distance", "travel_distance", "7590.001"},
        {"social", "new_record_cash", "cash_earned_amount", "187.063953488372"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(analytics.events[i].service, expected[i].service) << i;
        EXPECT_EQ(analytics.events[i].name, expected[i].name) << i;
        const std::string* value = analytics.events[i].params.find(expected[i].param);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, expected[i].value) << i;
    }

    EXPECT_TRUE(game->isNewDistanceRecord());
    EXPECT_EQ(analytics.events.size(), 8u);

    analytics.failing = true;  // the services fail: still a record
    EXPECT_TRUE(game->isNewDistanceRecord());
}

// Each case starts a fresh launch scene with the saved flags, sets the
// distance, and sees which scene goSpace loads.
class GoSpaceTest : public LaunchFixture {};

TEST_F(GoSpaceTest, TheDistanceAndTheVisitedFlagsChooseTheScene) {
    struct Case {
        const char* metres;
        bool reachedSpace, landedMoon, landedMars, landedPluto, landedAlpha;
        const char* scene;  // nullptr: goSpace returns false
    };
    // Above 100 km lies the station's band, above 1,000 km the Moon's, then Mars from 10,000,
    // Pluto from 100,000 and Alpha from 1,000,000 km with no upper limit. The band's own flag
    // decides between a first landing and the place shown on later visits. A distance exactly on a
    // limit, such as 1,000,000 m, belongs to neither band, whereas the first arrival in space
    // includes its limit of 100,000 m.
    const Case cases[] = {
        {"99999.999", false, false, false, false, false, nullptr},
        {"100000", false, false, false, false, false, "IntoSpace"},  // D >= S x 1000
        {"100000", true, false, false, false, false, nullptr},       // the station needs more than S
        {"100000.001", true, false, false, false, false, "SpaceStation"},
        {"999999.9", true, false, false, false, false, "SpaceStation"},
        {"1000000", true, false, false, false, false, nullptr},  // exactly M: no band
        {"1000000.5", true, false, false, false, false, "LandingMoon"},
        {"1000000.5", true, true, false, false, false, "MoonColony"},
        {"5000000", false, true, false, false, false, "IntoSpace"},  // the first arrival in space comes first
        {"10000000", true, true, false, false, false, nullptr},
        {"10000001", true, true, false, false, false, "LandingMars"},
        {"99999999", true, true, true, false, false, "MarsColony"},
        {"100000001", true, true, true, false, false, "LandingPluto"},
        {"100000001", true, true, true, true, false, "PlutoBase"},
        {"1000000000", true, true, true, true, false, nullptr},
        {"1000000001", true, true, true, true, false, "LandingAlpha"},
        {"1000000001", true, true, true, true, true, "AlphaPlanet"},
        {"1000000001", true, false, false, false, true, "AlphaPlanet"},  // only the band's own flag counts
    };
    for (const Case& c : cases) {
        // The flags are static and goSpace() sets them, so a case must not inherit them from the
        // one before.
        DataController().setupNewGame();
        DataController::reachedSpace = c.reachedSpace;
        DataController::landedMoon = c.landedMoon;
        DataController::landedMars = c.landedMars;
        DataController::landedPluto = c.landedPluto;
        DataController::landedAlpha = c.landedAlpha;
        loadEarth();
        game->currentDistance = Decimal::parse(c.metres).value();

        SCOPED_TRACE(std::string(c.metres) + " m");
        const bool went = game->goSpace();
        step(1);
        EXPECT_EQ(went, c.scene != nullptr);
        EXPECT_EQ(sceneName(), c.scene ? c.scene : "Earth");
        if (!c.scene) continue;
        const std::string scene = c.scene;
        // A first visit sets its own flag and leaves the other four as the case set them; the
        // station and later visits change none.
        EXPECT_EQ(DataController::reachedSpace.get(), c.reachedSpace || scene == "IntoSpace");
        EXPECT_EQ(DataController::landedMoon.get(), c.landedMoon || scene == "LandingMoon");
        EXPECT_EQ(DataController::landedMars.get(), c.landedMars || scene == "LandingMars");
        EXPECT_EQ(DataController::landedPluto.get(), c.landedPluto || scene == "LandingPluto");
        EXPECT_EQ(DataController::landedAlpha.get(), c.landedAlpha || scene == "LandingAlpha");
    }
}

}  // namespace
