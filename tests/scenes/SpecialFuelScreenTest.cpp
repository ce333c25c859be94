/*
 * Plays through the special-fuel feature on the launch scene: when the button shows, how a video
 * or a free fill fills the reserve, how four uses a day run out and return, and how a double tap
 * in flight spends the fuel. The tests set saved values by command, let frames pass so that the
 * scene picks them up, and then read labels and visible groups. Time comes from two sources: fills
 * are dated by the game's clock, while taps are measured in frames of 1/30 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "decoration/AutoMovementPoints.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/values/DateTime.hpp"
#include "state/OtherUtilities.hpp"
#include "support/DriverFixture.hpp"

namespace {

// The special-fuel button and screen on the launch scene, and the double tap
// that spends the reserve, as a player meets them.
class SpecialFuelScreenTest : public DriverFixture {
protected:
    // The launch scene again at `level`, with a video loaded.
    void atLevel(int level) {
        // The level has to be set before the load, as the new scene is the one under test. The 150
        // frames are 5 seconds of game time.
        ASSERT_EQ(run("set level " + std::to_string(level)), "ok");
        ASSERT_EQ(run("load Earth"), "ok");
        ASSERT_EQ(run("frames 150"), "ok");
    }
    // The record text of fills made `secondsAgo` before the game's clock.
    std::string record(std::initializer_list<double> secondsAgo) {
        // Ages count back from the game's clock at the moment of the call, so move the clock first
        // and build the record afterwards. Ages 600 and 60 give two times joined by a comma
        // without a space, oldest first as passed in.
        const DateTime now = *DateTime::parse(run("clock"));
        std::string out;
        for (double s : secondsAgo) out += (out.empty() ? "" : ",") + now.addSeconds(-s).toString();
        return out;
    }
    void openScreen() {
        ASSERT_EQ(run("click specialFuelButton"), "ok");
        ASSERT_EQ(run("frames 1"), "ok");
    }
    bool active(const std::string& name) { return run("active " + name) == "true"; }
};

TEST_F(SpecialFuelScreenTest, TheButtonShowsFromLevelFour) {
    // Both sides of the limit, each on a freshly loaded scene.
    for (auto [level, shown] : {std::pair{3, false}, std::pair{4, true}}) {
        atLevel(level);
        EXPECT_EQ(active("specialFuelButton"), shown) << "level " << level;
    }
}

TEST_F(SpecialFuelScreenTest, AWatchedVideoFillsTheReserveAndCountsOneUse) {
    atLevel(4);
    openScreen();
    EXPECT_EQ(run("label remainingCountLabel"), "4 left");
    EXPECT_EQ(run("label sfButtonUsageLeftLabel"), "4");
    EXPECT_FALSE(active("upgradeButton")) << "the in-game controls step aside";
    run("events");

    ASSERT_EQ(run("click specialFuelRVWatch"), "ok");
    const std::string events = run("events");
    // The location is reported on the click, before the video has been watched.
    EXPECT_NE(events.find("\"video_location\":\"SpecialFuel\""), std::string::npos) << events;
    ASSERT_EQ(run("ads watch"), "ok");
    EXPECT_EQ(run("get specialFuelReserve"), "1");
    // Times are separated by commas, so none in the text means that one video did not record two
    // uses.
    EXPECT_EQ(run("get lastSpecialFuelBoostTimeStamps").find(','), std::string::npos);
    // While the reserve is full the screen offers no video, so the count of uses left can be read
    // again only after the fuel is spent below.
    EXPECT_TRUE(active("sfFullGroup"));
    EXPECT_FALSE(active("RVButtonGroup"));

    // Spent, one of the four uses is gone.
    ASSERT_EQ(run("set specialFuelReserve 0"), "ok");
    // 16 frames are 533 ms, enough for the open screen to follow a value changed behind its back.
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_EQ(run("label remainingCountLabel"), "3 left");
}

TEST_F(SpecialFuelScreenTest, AfterFourUsesTheFifthWaitsForTheCoolDown) {
    atLevel(4);
    // The first of the four was 3 h 29 min 30 s ago: it returns in 20 h 30 min 30 s.
    ASSERT_EQ(run("set lastSpecialFuelBoostTimeStamps " + record({12570, 600, 60, 10})), "ok");
    openScreen();
    EXPECT_TRUE(active("sfUICountDownGroup"));
    EXPECT_FALSE(active("RVButtonGroup"));
    EXPECT_EQ(run("label onCoolDownTimeLeftLabel"), "20.5 hrs");
    EXPECT_EQ(run("label sfButtonCoolDownTimeLeftLabel"), "20:30");
    EXPECT_EQ(run("click specialFuelRVWatch").rfind("error: ", 0), 0u) << "no video is offered";
    ASSERT_EQ(run("click closeSpecialFuelUI"), "ok");
    EXPECT_TRUE(active("sfButtonCountDownGroup"));
    EXPECT_EQ(run("label sfButtonCoolDownTimeLeftLabel"), "20:30");
    openScreen();

    // Five fills in the record (a damaged save) still mean none left.
    ASSERT_EQ(run("set lastSpecialFuelBoostTimeStamps " + record({12570, 600, 60, 10, 5})), "ok");
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_TRUE(active("sfUICountDownGroup"));

    // Moves the clock on by 3.5 hours. The record is then written anew from that later time, which
    // puts its first fill exactly 86400 s back.
    ASSERT_EQ(run("clock +12600"), "ok");
    ASSERT_EQ(run("set lastSpecialFuelBoostTimeStamps " + record({86400, 600, 60, 10})), "ok");
    ASSERT_EQ(run("frames 16"), "ok");
    // Three of the four fills still count, and 4 - 3 leaves one.
    EXPECT_EQ(run("label remainingCountLabel"), "1 left") << "a fill exactly a day old no longer counts";
    EXPECT_TRUE(active("RVButtonGroup"));
}

// Four recent fills would normally bring up the cool-down. The free offer goes before it, and so
// does a full reserve once the offer has ended.
TEST_F(SpecialFuelScreenTest, AFreeFillOfferAndAFullReserveHideTheUsesAndTheCoolDown) {
    atLevel(4);
    ASSERT_EQ(run("set lastSpecialFuelBoostTimeStamps " + record({600, 500, 400, 300})), "ok");
    ASSERT_EQ(run("set specialFuelFreeFill 1"), "ok");
    openScreen();
    EXPECT_TRUE(active("sfUIFreeFillGroup"));
    EXPECT_FALSE(active("sfUICountDownGroup"));
    ASSERT_EQ(run("click freeFillOnClick"), "ok");
    EXPECT_EQ(run("get specialFuelReserve"), "1");
    // `record` works from the clock as it is now, so the texts match only while the clock still
    // reads as it did when the record was set.
    EXPECT_EQ(run("get lastSpecialFuelBoostTimeStamps"), record({600, 500, 400, 300})) << "a free fill is no use";
    EXPECT_TRUE(active("sfUIFreeFillGroup")) << "the offer stays until the tutorial ends it";

    ASSERT_EQ(run("set specialFuelFreeFill 0"), "ok");
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_TRUE(active("sfFullGroup"));
    EXPECT_FALSE(active("sfUICountDownGroup"));
}

TEST_F(SpecialFuelScreenTest, TheIconShakesOnceTheReserveHoldsFuelOrTheTutorialAsks) {
    for (bool byTutorial : {false, true}) {
        // The first round leaves fuel in the reserve, which would make the icon shake from the
        // start of the second.
        ASSERT_EQ(run("set specialFuelReserve 0"), "ok");
        atLevel(4);
        // Looked up after the load, because each round has a new scene with its own controller and
        // icon.
        GameObject* icon = UIController_SpecialFuel::Instance->specialFuelButton->child("specialFuelIcon");
        ASSERT_NE(icon, nullptr);
        auto* shake = icon->getComponent<AutoMovementPoints>();
        ASSERT_NE(shake, nullptr);
        ASSERT_EQ(run("frames 30"), "ok");
        EXPECT_FALSE(shake->enabled()) << "still with an empty reserve";
        if (byTutorial) {
            // The reserve stays empty in this round, so the shaking can come only from this flag.
            UIController_SpecialFuel::Instance->forceIconShake = true;
        } else {
            ASSERT_EQ(run("set specialFuelReserve 1"), "ok");
        }
        ASSERT_EQ(run("frames 16"), "ok");
        EXPECT_TRUE(shake->enabled()) << (byTutorial ? "asked by the tutorial" : "a full reserve");
    }
}

// The open screen hides the time-travel button at both levels. Closing it must not simply show
// everything again: at level 7 the button stays away.
TEST_F(SpecialFuelScreenTest, ClosingTheScreenBringsBackTimeTravelFromLevelEight) {
    for (auto [level, timeTravel] : {std::pair{7, false}, std::pair{8, true}}) {
        atLevel(level);
        openScreen();
        EXPECT_FALSE(active("timeTravelButton"));
        ASSERT_EQ(run("click closeSpecialFuelUI"), "ok");
        EXPECT_FALSE(active("specialFuelUI"));
        EXPECT_TRUE(active("specialFuelButton"));
        EXPECT_EQ(active("timeTravelButton"), timeTravel) << "level " << level;
    }
}

// ---- The double tap during a flight

class DoubleTapTest : public SpecialFuelScreenTest {
protected:
    // The gauge is set before the click, which launches at its value. After 15 frames the rocket
    // is in flight and taps count. A reserve meant for the flight is set before this call.
    void launch() {
        ASSERT_EQ(run("gauge 1.0"), "ok");
        ASSERT_EQ(run("click launchButton"), "ok");
        ASSERT_EQ(run("frames 15"), "ok");
    }
};

TEST_F(DoubleTapTest, TwoQuickTapsSpendTheReserveAndTheBoostShowsBeforeTheOutcome) {
    ASSERT_EQ(run("set specialFuelReserve 3"), "ok");
    launch();
    EXPECT_TRUE(active("boostHint"));
    // The reach without the boost, to compare with the one after the taps.
    const Decimal before = RocketController::Instance->calculatedMaxTravelDistance;
    ASSERT_EQ(run("tap"), "ok");
    ASSERT_EQ(run("frames 14"), "ok");  // 467 ms later
    ASSERT_EQ(run("tap"), "ok");
    // The boost takes the whole reserve of 3, not one unit.
    EXPECT_EQ(run("get specialFuelReserve"), "0");
    EXPECT_EQ(RocketController::Instance->calculatedMaxTravelDistance, RocketController::Instance->calculateMaxTravelDistance(true));
    EXPECT_GT(RocketController::Instance->calculatedMaxTravelDistance, before);
    EXPECT_TRUE(active("boosterFrame"));
    EXPECT_FALSE(active("normalFrame"));

    // A second double tap in the same scene does nothing, even with fuel again.
    ASSERT_EQ(run("set specialFuelReserve 1"), "ok");
    run("tap");
    run("tap");
    EXPECT_EQ(run("get specialFuelReserve"), "1");

    // Lets the flight end. The boost's own result comes first and holds back the level-up or
    // game-over screen until the player presses next.
    ASSERT_EQ(run("advance 12"), "ok");
    EXPECT_TRUE(active("boostResultUI"));
    EXPECT_FALSE(active("levelUpUI") || active("gameOverUI"));
    const Decimal boost = RocketController::Instance->boostedDistance;
    // The label divides the distance by 1000 for KM and adds separators, so the expected text is
    // made with the same helper.
    EXPECT_EQ(run("label boostedDistanceLabel"), "+" + OtherUtilities::addCommaToValue(boost / Decimal(1000)) + " KM");
    ASSERT_EQ(run("click nextButtonOnClick"), "ok");
    EXPECT_TRUE(active("levelUpUI") || active("gameOverUI"));
}

// The second tap comes too late for the first but starts a new pair: the third follows it by 3
// frames, or 100 ms. With the 467 ms accepted in the test above, the limit lies above 467 ms and
// no higher than 500 ms.
TEST_F(DoubleTapTest, TapsHalfASecondApartAreNoDoubleTapButAThirdQuickOneIs) {
    ASSERT_EQ(run("set specialFuelReserve 1"), "ok");
    launch();
    run("tap");
    run("frames 15");  // 500 ms: too slow
    run("tap");
    EXPECT_EQ(run("get specialFuelReserve"), "1");
    run("frames 3");
    run("tap");
    EXPECT_EQ(run("get specialFuelReserve"), "0");
}

// By the device clock the taps are 10 seconds apart, far too slow; by frames they are at the same
// moment, and that decides.
TEST_F(DoubleTapTest, TapsAreTimedByTheGamesFramesNotTheWallClock) {
    ASSERT_EQ(run("set specialFuelReserve 1"), "ok");
    launch();
    run("tap");
    ASSERT_EQ(run("clock +10"), "ok");  // the device clock jumps; no frame has passed
    run("tap");
    EXPECT_EQ(run("get specialFuelReserve"), "0");
    EXPECT_TRUE(RocketController::Instance->isBoosted);
}

// The first pair finds an empty reserve and still counts as the scene's one double tap. Fuel added
// afterwards is therefore left untouched by the second pair.
TEST_F(DoubleTapTest, ADoubleTapWithoutFuelUsesUpTheSceneDoubleTap) {
    launch();
    EXPECT_FALSE(active("boostHint"));
    run("tap");
    run("tap");
    ASSERT_EQ(run("set specialFuelReserve 2"), "ok");
    run("tap");
    run("tap");
    EXPECT_EQ(run("get specialFuelReserve"), "2");
    EXPECT_FALSE(RocketController::Instance->isBoosted);
}

}  // namespace
