/*
 * Flies the rocket from the gauge reading to the end of the flight and checks the progress shown
 * from the saved record. launchAt() launches with a gauge fraction, which decides between flying
 * and failing and sets the maximum distance. Each step() then moves the game's distance towards
 * that maximum while the tank reading falls with it, until the game controller's check ends the
 * stage. Saved fields that are read during loading must be set before loadEarth().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Random.hpp"
#include "support/LaunchFixture.hpp"
#include "support/CaseName.hpp"

namespace {

// Level 2 needs 17,200 m: a new game's rocket (tank 20, speed 10) never gets
// there, so its flights end by running out of fuel.
class RocketFlightTest : public LaunchFixture {
protected:
    void SetUp() override {
        savedGame(2);
        loadEarth();
    }
};

class RocketFlightFrameRateTest : public RocketFlightTest, public ::testing::WithParamInterface<int> {};

// The maximum is tank x (1.5 x 25.3) x speed, 20 x 37.95 x 10 = 7590 m, where 1.5 is 1 plus the
// full gauge's launch bonus of 0.5. The flight has to take eight seconds at either frame rate: 240
// frames at 30 and 480 at 60.
TEST_P(RocketFlightFrameRateTest, AFullGaugeFlightReachesItsMaximumAfterEightSecondsAsTheTankEmpties) {
    const int fps = GetParam();
    const float dt = 1.0f / static_cast<float>(fps);
    EXPECT_TRUE(launchAt(1.0f));

    const Decimal expected = Decimal::fromFloat(20.0f * ((1.5f * 25.3f) * 10.0f));
    EXPECT_EQ(expected, Decimal(7590));
    EXPECT_EQ(rocket->calculatedMaxTravelDistance, expected);
    EXPECT_EQ(rocket->currentStatus, RocketStatus::flying);

    int frames = 0;
    while (game->currentDistance < rocket->calculatedMaxTravelDistance && frames < 20 * fps) {
        step(1, dt);
        ++frames;
        if (game->currentDistance < rocket->calculatedMaxTravelDistance) {
            // The tank may not run dry before the last frame, since an empty tank ends the stage
            // and would cut the flight short.
            ASSERT_GT(DataController::currentFuel, 0.0f) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 8 * fps);
    EXPECT_EQ(game->currentDistance, Decimal(7590));
    EXPECT_EQ(DataController::currentFuel, 0.0f);
    EXPECT_NEAR(rocket->travelledTime, 8.0f, 1e-3f);

    step(4, dt);  // the next check ends the launch
    EXPECT_TRUE(game->stageEnded);
    EXPECT_TRUE(active(gameOverUI));
    EXPECT_EQ(game->currentDistance, Decimal(7590));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RocketFlightFrameRateTest, ::testing::Values(30, 60),
                         [](const auto& info) { return caseName(info.param) + "fps"; });

// Halfway through, the tank reads 20 x (1 - 0.5) = 10. The reading comes from the share of the
// maximum flown, which is why it can be compared exactly with a value worked out from the
// distance.
TEST_F(RocketFlightTest, TheTankBurnsInProportionToTheDistance) {
    launchAt(1.0f);
    step(120);  // four of eight seconds
    const float flown = (game->currentDistance / rocket->calculatedMaxTravelDistance).toFloat();
    EXPECT_NEAR(flown, 0.5f, 1e-4f);
    EXPECT_EQ(DataController::currentFuel, 20.0f * (1.0f - flown));
    EXPECT_GT(currentRocket->transform().localPosition.y, 0.0f);  // it climbs on screen too
}

// Both limits include their own value: 0.2 flies and 0.8 earns the bonus, while the nearest float
// below each does not. The launch bonus is half the gauge, so 0.8 gives 0.4, and launchAt()
// returns whether the gauge reached the bonus. A failed launch empties the tank at once.
TEST_F(RocketFlightTest, GaugeThresholds) {
    struct Case {
        float fraction;
        bool flies, bonus;
    };
    const float justBelowFail = std::nextafter(0.2f, 0.0f);
    const float justBelowBonus = std::nextafter(0.8f, 0.0f);
    for (Case c : {Case{0.0f, false, false}, {justBelowFail, false, false}, {0.2f, true, false},
                   {justBelowBonus, true, false}, {0.8f, true, true}, {1.0f, true, true}}) {
        savedGame(2);
        loadEarth();
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(launchAt(c.fraction), c.bonus);
        EXPECT_EQ(rocket->gaugeBonusPercentage, c.fraction);
        EXPECT_EQ(rocket->launchBonus, c.fraction * 0.5f);
        EXPECT_EQ(active(baseExtraSmokes[0]), c.bonus);
        EXPECT_EQ(rocket->currentStatus, c.flies ? RocketStatus::flying : RocketStatus::failed_GoingUp);
        EXPECT_EQ(DataController::currentFuel, c.flies ? 20.0f : 0.0f);
        EXPECT_EQ(rocket->isFailedLaunch(), !c.flies);
        EXPECT_TRUE(log.contains("gaugeBonusPercentage="));
    }
}

// Good means above 0.75 and up to 0.85, perfect means above 0.85, and exactly 0.75 reports
// nothing. The launch sends one event to each of two services, so a combined count of 2 also
// proves that the other event was not sent.
TEST_F(RocketFlightTest, GoodAndPerfectLaunchesAreReportedSocialNetworkFirst) {
    struct Case {
        float fraction;
        const char* event;  // nullptr: none
    };
    for (Case c : {Case{0.75f, nullptr}, {std::nextafter(0.75f, 1.0f), "good_launch"}, {0.85f, "good_launch"},
                   {std::nextafter(0.85f, 1.0f), "perfect_launch"}, {1.0f, "perfect_launch"}, {0.5f, nullptr}}) {
        savedGame(3);
        loadEarth();
        analytics.events.clear();
        launchAt(c.fraction);
        SCOPED_TRACE(c.fraction);
        const auto good = analytics.named("good_launch");
        const auto perfect = analytics.named("perfect_launch");
        if (!c.event) {
            EXPECT_TRUE(good.empty());
            EXPECT_TRUE(perfect.empty());
            continue;
        }
        const auto& sent = std::string(c.event) == "good_launch" ? good : perfect;
        EXPECT_EQ(good.size() + perfect.size(), 2u);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].service, "social");
        EXPECT_EQ(sent[1].service, "attribution");
        EXPECT_EQ(sent[0].params, EventParams({{"player_level", "3"}}));
    }

    savedGame(3);
    loadEarth();
    analytics.failing = true;  // a failing service does not stop the launch
    EXPECT_TRUE(launchAt(1.0f));
    EXPECT_EQ(rocket->currentStatus, RocketStatus::flying);
    EXPECT_TRUE(rocket->hasLaunched);
}

TEST_F(RocketFlightTest, LaunchFreezesTheGaugeAndSwitchesToTheRocketCamera) {
    game->currentSpeed = 10;
    DataController::speedBonus = 3;
    launchAt(0.8f);
    EXPECT_TRUE(gauge->isStopped);
    EXPECT_TRUE(rocket->hasLaunched);
    EXPECT_FALSE(active(launchButton));
    EXPECT_FALSE(active(upgradeButton));
    EXPECT_FALSE(active(mainCamera));
    EXPECT_TRUE(active(rocketCameraObject));
    EXPECT_EQ(game->currentSpeed, 14);  // (0.4 + 1) x 10 x 1.03 = 14.42

    const float before = gauge->currentValue;
    step(5);
    EXPECT_EQ(gauge->currentValue, before);

    rocket->backToGround();
    EXPECT_TRUE(active(mainCamera));
    EXPECT_FALSE(active(rocketCameraObject));
    EXPECT_EQ(currentRocket->transform().localPosition, Vec3::zero());
}

// The speed is 0.1 + 20 x level, 40.1 at level 2 and 140.1 at level 7. It is set again during the
// frames, so a level changed in a running scene takes effect without a reload.
TEST_F(RocketFlightTest, TheGaugeSwingsFasterWithTheLevel) {
    step(1);
    EXPECT_FLOAT_EQ(gauge->speed, 0.1f + 20.0f * 2);
    DataController::level = 7;
    step(1);
    EXPECT_FLOAT_EQ(gauge->speed, 0.1f + 20.0f * 7);
}

TEST_F(RocketFlightTest, TheGaugeSpeedReachesAGaugeThatReplacesTheFirstOrMovesToAnotherObject) {
    step(1);
    ASSERT_FLOAT_EQ(gauge->speed, 0.1f + 20.0f * 2);
    // The object is taken before the component is destroyed, because the fixture's gauge pointer
    // must not be used once that component is freed. The rocket reaches its gauge through the
    // launchGauge object, so it has to find a component added there later, and follow launchGauge
    // to another object.
    GameObject& marker = gauge->gameObject();
    destroy(gauge);
    step(1);  // the first gauge is freed at the end of this frame
    LaunchGauge& second = marker.addComponent<LaunchGauge>();
    DataController::level = 3;
    step(2);
    EXPECT_FLOAT_EQ(second.speed, 0.1f + 20.0f * 3);

    GameObject& other = engine->scenes().activeScene().createObject("OtherGauge");
    LaunchGauge& third = other.addComponent<LaunchGauge>();
    rocket->launchGauge = &other;
    DataController::level = 4;
    step(2);
    EXPECT_FLOAT_EQ(third.speed, 0.1f + 20.0f * 4);
    EXPECT_FLOAT_EQ(second.speed, 0.1f + 20.0f * 3) << "the marker the rocket left keeps its last speed";
}

// The maximum grows to 9107.999 m, and boostedDistance is the gain over 7590. The tank reading
// follows the share flown, so it rises: about 1,900 m is a quarter of the old maximum, leaving 15
// units, but about a fifth of the new one, leaving nearly 16.
TEST_F(RocketFlightTest, ABoostRaisesTheMaximumAndTheTankReading) {
    launchAt(1.0f);
    step(60);
    const float fuelBefore = DataController::currentFuel;
    const Decimal flown = game->currentDistance;

    rocket->boosted();
    EXPECT_TRUE(rocket->isBoosted);
    EXPECT_EQ(rocket->calculatedMaxTravelDistance, Decimal::parse("9107.999").value());
    EXPECT_EQ(rocket->boostedDistance, Decimal::parse("1517.999").value());
    EXPECT_TRUE(log.contains("Boosted distance = 1517.999"));

    step(1);
    EXPECT_GT(DataController::currentFuel, fuelBefore);
    EXPECT_GT(game->currentDistance, flown);
}

TEST_F(RocketFlightTest, PassingTheSpaceThresholdShowsTheSpaceSky) {
    for (bool greenBackground : {false, true}) {
        savedGame(2);
        DataController::Debug_Green_Background = greenBackground;
        loadEarth();
        // A threshold of 5 km lies within this rocket's 7,590 m. The first 150 frames stay below
        // it, and 30 more bring the distance to about 5,700 m.
        rocket->gotoSpaceKM = 5;
        launchAt(1.0f);
        step(150);  // about 4,700 m: not yet
        EXPECT_FALSE(rocket->isInSpace);
        EXPECT_EQ(rocketCameraNormal->shownSky(), SkyKind::Ground);

        step(30);
        SCOPED_TRACE(greenBackground);
        EXPECT_TRUE(rocket->isInSpace);
        EXPECT_EQ(engine->scenes().activeScene().findIncludingInactive("LandScape"), nullptr);
        EXPECT_TRUE(log.contains("changeToSpaceScene"));
        // Both cameras are checked although just one is in use, so that a later switch between
        // them cannot bring back the ground sky.
        for (Camera* camera : {rocketCameraNormal, rocketCameraCloseUp}) {
            EXPECT_EQ(camera->shownSky(), greenBackground ? SkyKind::None : SkyKind::Space);
        }
    }
}

// A failed launch goes through four states in order: up past failTopYPosition, down to
// failBottomYPosition, tipping over, finished. The frame limits in the loops turn a state that is
// not left into a failed expectation instead of an endless test.
TEST_F(RocketFlightTest, AFailedLaunchRisesSinksAndTipsOver) {
    launchAt(0.1f);
    Random::seed(7);
    int frames = 0;
    while (rocket->currentStatus == RocketStatus::failed_GoingUp && frames++ < 100) step(1);
    EXPECT_EQ(rocket->currentStatus, RocketStatus::failed_GoingDown);
    EXPECT_GT(currentRocket->transform().localPosition.y, rocket->failTopYPosition);
    EXPECT_TRUE(active(badLaunchUI));

    // The effect is switched on here so that finding it off after the fall proves that the fall
    // did it.
    baseFXs[0]->setActive(true);
    frames = 0;
    while (rocket->currentStatus == RocketStatus::failed_GoingDown && frames++ < 200) step(1);
    EXPECT_EQ(rocket->currentStatus, RocketStatus::failed_FallingDown);
    EXPECT_LE(currentRocket->transform().localPosition.y, rocket->failBottomYPosition);
    EXPECT_TRUE(emotes[0]->isShowing());  // the saved base is base 1
    EXPECT_FALSE(emotes[1]->isShowing());
    EXPECT_TRUE(active(brokenBlackSmokes[0]));
    EXPECT_FALSE(active(baseFXs[0]));

    frames = 0;
    while (rocket->currentStatus == RocketStatus::failed_FallingDown && frames++ < 100) step(1);
    EXPECT_EQ(rocket->currentStatus, RocketStatus::failed_FallDownFinished);
    EXPECT_NEAR(frames, 45, 1);  // a quarter turn at 60 degrees a second
    // Turning back 90 degrees from 0 reads as 270. One frame turns the parent by 2 degrees, so the
    // tolerance allows for an overshoot of one frame.
    EXPECT_NEAR(rocketsParent->transform().localEulerAngles().z, 270.0f, 2.1f);

    const Vec3 lying = rocketsParent->transform().localEulerAngles();
    step(10);
    EXPECT_EQ(rocketsParent->transform().localEulerAngles(), lying);
}

// Seeding twice with the same number lets the test see the draws before the rocket uses them. A
// first draw below 0.33 gives "pout"; otherwise a second, separate draw decides, with "sad" below
// 0.66. Changing the number or order of the draws would break the match.
TEST_F(RocketFlightTest, SadFacesFollowTheRandomDraws) {
    DataController::baseID = 2;
    for (int seed = 0; seed < 40; ++seed) {
        Random::seed(static_cast<uint64_t>(seed));
        const float first = Random::value();
        const float second = Random::value();
        const char* expected = first < 0.33f ? "pout" : second < 0.66f ? "sad" : "sadblink";
        Random::seed(static_cast<uint64_t>(seed));
        rocket->showRandomSadPopUp();
        EXPECT_EQ(emotes[1]->currentEmote(), expected) << seed;
    }
    rocket->hideEmotes();
    EXPECT_FALSE(emotes[1]->isShowing());

    DataController::baseID = 9;  // a base without a face: nothing to show
    rocket->showRandomSadPopUp();
    rocket->hideEmotes();
}

// Levels 1 to 15 use class 0, 16 to 29 class 1, and 30 upwards class 2, each with its own speed
// cap, smoke and base effect. The scene is loaded again for each level.
TEST_F(RocketFlightTest, TheRocketClassFollowsTheLevel) {
    struct Case {
        int level, index, cap;
    };
    for (Case c : {Case{1, 0, 20}, {15, 0, 20}, {16, 1, 15}, {29, 1, 15}, {30, 2, 8}, {120, 2, 8}}) {
        savedGame(c.level);
        loadEarth();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(rocket->rocketSpeedCap, c.cap);
        EXPECT_EQ(rocket->extraTrailSmoke, baseExtraSmokes[static_cast<size_t>(c.index)]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(active(baseFXs[static_cast<size_t>(i)]), i == c.index);
    }
    rocket->hideAllFX();
    for (GameObject* fx : baseFXs) EXPECT_FALSE(active(fx));
}

TEST_F(RocketFlightTest, LaunchFinishedItemsHide) {
    rocket->hideLaunchFinishedItems();
    EXPECT_FALSE(active(launchFinishedItem));
}

// This tank makes the product larger than a Decimal can hold, so the maximum is capped at the
// largest Decimal. The level requirement is raised to match, because level 200's 8,000,000 m would
// otherwise end the flight early. 260 frames cover the eight-second flight with some to spare.
TEST_F(RocketFlightTest, AMaximumBeyondTheDecimalRangeDoesNotFailTheFrame) {
    savedGame(200);
    DataController::maxFuel = 3.0e38f;
    DataController::currentFuel = 3.0e38f;
    loadEarth();
    launchAt(1.0f);
    EXPECT_EQ(rocket->calculatedMaxTravelDistance, Decimal::maxValue());
    game->levelUpDistance = Decimal::maxValue();  // let it fly all the way
    step(260);
    EXPECT_EQ(game->currentDistance, Decimal::maxValue());
    EXPECT_TRUE(game->stageEnded);
    EXPECT_EQ(DataController::currentFuel, 0.0f);
    // TearDown checks that no frame failed.
}

// A speed of 0 makes the maximum 0, so distance over maximum has no usable value. The tank has to
// read empty, which lets the next check end the stage.
TEST_F(RocketFlightTest, AFlightWithoutAMaximumEndsAtOnce) {
    DataController::maxSpeed = 0;
    launchAt(1.0f);
    EXPECT_EQ(rocket->calculatedMaxTravelDistance, Decimal(0));
    step(4);
    EXPECT_EQ(DataController::currentFuel, 0.0f);
    EXPECT_TRUE(game->stageEnded);
}

// Progress toward the destinations, from the saved record, when the scene starts.
class TravelledProgressTest : public LaunchFixture {};

// The legs end at 100, 1,000, 10,000, 100,000 and 1,000,000 km, and each percentage is measured
// from the end of the leg before. At 5,500 km the third leg is (5500 - 1000) / (10000 - 1000) =
// 0.5 done with 4,500 km left. The record is first cut to whole kilometres, so 99,999.9 m counts
// as 99. Each leg weighs 0.2 in the total.
TEST_F(TravelledProgressTest, EachLegFromTheRecord) {
    struct Case {
        const char* record;  // metres
        long long km;
        std::array<float, 5> percent;
        std::array<int64_t, 5> left;
    };
    const Case cases[] = {
        // below space: leg 0 partly, the others clamped from negative to 0
        {"50000", 50, {0.5f, 0, 0, 0, 0}, {50, 1000 - 50, 10000 - 50, 100000 - 50, 1000000 - 50}},
        {"99999.9", 99, {0.99f, 0, 0, 0, 0}, {1, 901, 9901, 99901, 999901}},
        {"100000", 100, {1, 0, 0, 0, 0}, {0, 900, 9900, 99900, 999900}},
        {"5500000", 5500, {1, 1, 0.5f, 0, 0}, {0, 0, 4500, 94500, 994500}},
        {"2000000000", 2000000, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {"10", 0, {0, 0, 0, 0, 0}, {100, 1000, 10000, 100000, 1000000}},
    };
    for (const Case& c : cases) {
        savedGame();
        DataController::maxDistance = Decimal::parse(c.record).value();
        loadEarth();
        SCOPED_TRACE(c.record);
        EXPECT_EQ(rocket->travelledDistanceCache, c.km);
        float total = 0;
        for (size_t leg = 0; leg < 5; ++leg) {
            EXPECT_FLOAT_EQ(rocket->destinationPercentages[leg], c.percent[leg]) << "leg " << leg;
            EXPECT_EQ(rocket->distanceLeft[leg], c.left[leg]) << "leg " << leg;
            total += c.percent[leg] * 0.2f;
        }
        EXPECT_FLOAT_EQ(rocket->totaltravelledPercentage, total);
        EXPECT_TRUE(log.contains(std::string("DataController.maxDistance=") + c.record));
    }
}

// The largest Decimal, even as kilometres, exceeds a 64-bit integer, so the cached distance stops
// at that type's maximum instead of wrapping or failing.
TEST_F(TravelledProgressTest, ARecordBeyondSixtyFourBitKilometresCountsAsEverywhere) {
    savedGame();
    DataController::maxDistance = Decimal::maxValue();
    loadEarth();
    EXPECT_EQ(rocket->travelledDistanceCache, std::numeric_limits<int64_t>::max());
    for (float p : rocket->destinationPercentages) EXPECT_EQ(p, 1.0f);
    EXPECT_FLOAT_EQ(rocket->totaltravelledPercentage, 1.0f);
}

}  // namespace
