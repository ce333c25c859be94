/*
 * Checks the screen that closes a launch: it shows distance and cash, saves a new record, offers
 * the destinations reached and pays the cash on the way out. The flown helper sets up a finished
 * launch, the update and initialise methods fill the screen, and one of two exits, back to the
 * launch scene or on to a destination, adds the cash to the balance. launchCashEarn holds the
 * amount and ui->rewardRatio its multiplier; they stay apart until an exit is taken. Both exits
 * share the collected state, so a launch is paid once.
 */
#include <gtest/gtest.h>

#include "economy/HardCurrencyController.hpp"
#include "launch/UIController_GameOver.hpp"
#include "state/OtherUtilities.hpp"
#include "support/OutcomeFixture.hpp"

namespace {

// What the level-up and out-of-fuel screens share, seen through the out-of-fuel screen.
class LaunchEndedTest : public OutcomeFixture {
protected:
    LaunchEndedTest() {
        screen = &controllers->addComponent<UIController_GameOver>();
        screen->uiController = ui;
        screen->newRecord = object("newRecord", false);
        screen->travelledDistance = label("travelledDistance");
        screen->travelledDistanceSuffix = label("travelledDistanceSuffix");
        screen->moneyEarned = label("moneyEarned");
        screen->moneyEarnedDouble = label("moneyEarnedDouble");
        screen->watchAdGroup = object("watchAdGroup");
        screen->adWatchedLabel = object("adWatchedLabel", false);
        // Both lists are read by destination number, from 0 for the station to 4 for Alpha. They
        // must keep the same order, or the name shown and the scene loaded would not belong
        // together.
        screen->destinationNames = {"Station", "Moon", "Mars", "Pluto", "Alpha"};
        screen->targetSceneNames = {"SpaceStation", "MoonColony", "MarsColony", "PlutoBase", "AlphaPlanet"};
        screen->destinationNameLabel = label("destinationNameLabel");
        screen->directDestionGroup = object("directDestionGroup", false);
        screen->previousButton = object("previousButton");
        screen->nextButton = object("nextButton");
        screen->backToLaunchButton = object("backToLaunchButton");
        screen->newDestinationReachedLabel = object("newDestinationReachedLabel", false);
        // Comes last, so that the screen starts with its references in place.
        start();
    }

    static bool on(const GameObject* o) { return o->activeSelf(); }

    UIController_GameOver* screen = nullptr;
};

TEST_F(LaunchEndedTest, CashLabelsShowTheLaunchCashAndItsDouble) {
    flown(7500, 1);
    screen->updateCashLabels();
    // 7,500 m at level 1: 7500 x (2 + 2) x level 1's earning modifier.
    const double expected = 7500.0 * 4.0 * ReferenceDataController::getInstance()->launchEarningModifiers.at(1);
    EXPECT_DOUBLE_EQ(DataController::launchCashEarn, expected);
    EXPECT_EQ(screen->moneyEarned->text, "$187");
    EXPECT_EQ(screen->moneyEarnedDouble->text, "Get $374");

    flown(1872200, 20);
    screen->updateCashLabels();
    // The doubled label is expected from the full amount times two, not from the shortened text,
    // which would double the rounding as well.
    const double big = DataController::launchCashEarn;
    EXPECT_EQ(screen->moneyEarned->text, "$" + OtherUtilities::addCommaToValue(big));
    EXPECT_EQ(screen->moneyEarnedDouble->text, "Get $" + OtherUtilities::addCommaToValue(2 * big));
    // Makes sure the amount was large enough to get a suffix; otherwise this case would only
    // repeat the small one.
    EXPECT_NE(screen->moneyEarned->text.find_first_of("KMBTabcdef"), std::string::npos);
}

TEST_F(LaunchEndedTest, DistanceIsSplitIntoItsNumberAndSuffix) {
    struct Case {
        long long metres;
        const char* number;
        const char* suffix;
    };
    // At 9999 the digits still stand as they are; at 12345 the number is scaled and given one
    // decimal. 999999 m is 999.999 K and rounds to 1,000.0 without moving on to M, so the suffix
    // is settled before the rounding. 500 trillion shows as 0.5 aa, which makes one aa 10^15.
    const Case cases[] = {
        {7500, "7500", ""},  {9999, "9999", ""},          {12345, "12.3", "K"},
        {999999, "1,000.0", "K"}, {1823497, "1.8", "M"}, {500000000000000, "0.5", "aa"},
    };
    for (const Case& c : cases) {
        flown(c.metres);
        screen->updateDistanceLabels();
        EXPECT_EQ(screen->travelledDistance->text, c.number) << c.metres;
        EXPECT_EQ(screen->travelledDistanceSuffix->text, c.suffix) << c.metres;
    }
}

TEST_F(LaunchEndedTest, OnlyADistanceBeyondTheRecordIsANewRecord) {
    struct Case {
        long long record, flown;
        bool isNew;
    };
    // The middle case is the boundary: equalling the record does not beat it, so nothing is saved
    // or reported.
    const Case cases[] = {{7000, 7500, true}, {7500, 7500, false}, {8000, 7500, false}};
    for (const Case& c : cases) {
        // Events pile up in the recorder, so each case has to start with none for the counts to
        // hold.
        analytics.events.clear();
        DataController::maxDistance = Decimal(c.record);
        // Preset to the opposite of what is expected, so the check fails if the method leaves the
        // marker alone.
        screen->newRecord->setActive(!c.isNew);
        flown(c.flown);
        screen->updateNewRecord();
        EXPECT_EQ(on(screen->newRecord), c.isNew) << c.record;
        EXPECT_EQ(DataController::maxDistance.get(), Decimal(c.isNew ? c.flown : c.record)) << c.record;
        EXPECT_EQ(analytics.named("new_record_distance").size(), c.isNew ? 2u : 0u) << c.record;
    }
}

TEST_F(LaunchEndedTest, AVideoAfterTheRecordWasSavedReportsNoSecondRecord) {
    DataController::maxDistance = Decimal(100);
    flown(7500);
    screen->updateNewRecord();
    // The first check has stored 7500, so this one compares 7500 with itself and finds nothing
    // new.
    screen->watchAdOnClick();  // no ad network in this scene: only the record check runs
    EXPECT_EQ(analytics.named("new_record_distance").size(), 2u);  // one per sink, from the screen's check
    EXPECT_EQ(DataController::maxDistance.get(), Decimal(7500));
}

TEST_F(LaunchEndedTest, TheVideoButtonAloneSavesARecord) {
    DataController::maxDistance = Decimal(100);
    flown(7500);
    // The record is saved although no video can be played, so the record check must not depend on
    // an ad being there.
    screen->watchAdOnClick();
    EXPECT_EQ(DataController::maxDistance.get(), Decimal(7500));
    EXPECT_TRUE(log.contains("no video to watch"));
}

TEST_F(LaunchEndedTest, TheDestinationGroupFollowsTheDistanceAndTheVisits) {
    // Thresholds of this scene: space 100 km, Moon 1,000, Mars 10,000, Pluto 100,000, Alpha 1,000,000.
    struct Case {
        long long metres;
        bool space, moon, mars, pluto, alpha;  // visited so far
        bool group;
        int maxDestination;
        bool previous, notice;
    };
    // The group appears from 100000 m on, and maxDestination is the farthest threshold reached:
    // 999999 m still gives 0, 1000000 m gives 1. The notice goes with a place not visited before:
    // at 100000 m it is on while reachedSpace is false and off once it is true.
    const Case cases[] = {
        {99999, false, false, false, false, false, false, 0, true, false},         // below space
        {100000, false, false, false, false, false, true, 0, false, true},         // space, first time
        {100000, true, false, false, false, false, true, 0, false, false},         // space again
        {999999, true, false, false, false, false, true, 0, false, false},         // just short of the Moon
        {1000000, true, true, false, false, false, true, 1, true, false},          // the Moon, visited
        {10000000, true, false, false, false, false, true, 2, true, true},         // Mars passed, Moon never landed
        {10000000, true, true, true, false, false, true, 2, true, false},          // Mars, all visited
        {100000000, true, true, true, true, false, true, 3, true, false},          // Pluto
        {1000000000, true, true, true, true, false, true, 4, true, true},          // Alpha, first time
        {5000000000, true, true, true, true, true, true, 4, true, false},          // beyond Alpha, visited
    };
    for (const Case& c : cases) {
        DataController::reachedSpace = c.space;
        DataController::landedMoon = c.moon;
        DataController::landedMars = c.mars;
        DataController::landedPluto = c.pluto;
        DataController::landedAlpha = c.alpha;
        // The group is preset to the wrong state and the buttons to visible, so a hidden button is
        // the method's doing. The notice is switched off by hand, so one from the case before
        // cannot carry over.
        screen->directDestionGroup->setActive(!c.group);
        screen->previousButton->setActive(true);
        screen->nextButton->setActive(true);
        screen->backToLaunchButton->setActive(true);
        screen->newDestinationReachedLabel->setActive(false);
        flown(c.metres);

        screen->initialiseDestinationGroup();

        const std::string at = std::to_string(c.metres) + " m";
        EXPECT_EQ(on(screen->directDestionGroup), c.group) << at;
        // The choice of destination matters only while the group shows, so the button value in the
        // first row is not checked.
        if (c.group) {
            EXPECT_EQ(screen->maxDestination, c.maxDestination) << at;
            EXPECT_EQ(screen->currentDisplayingDestination, c.maxDestination) << at;
            EXPECT_EQ(screen->destinationNameLabel->text, screen->destinationNames[c.maxDestination]) << at;
            EXPECT_EQ(on(screen->previousButton), c.previous) << at;
            EXPECT_FALSE(on(screen->nextButton)) << at;
        }
        EXPECT_EQ(on(screen->newDestinationReachedLabel), c.notice) << at;
        // The plain way back is hidden exactly when the notice shows, which steers the player to
        // the new destination.
        EXPECT_EQ(on(screen->backToLaunchButton), !c.notice) << at;
    }
}

TEST_F(LaunchEndedTest, StepsThroughTheReachedDestinationsAndWraps) {
    DataController::reachedSpace = true;
    DataController::landedMoon = true;
    DataController::landedMars = true;
    flown(10000000);  // Mars
    screen->initialiseDestinationGroup();
    ASSERT_EQ(screen->maxDestination, 2);

    // The next button is hidden on the farthest destination, yet the handler itself wraps from 2
    // to 0 rather than run past what was reached.
    screen->nextOnClick();  // on the farthest: wraps to the station
    EXPECT_EQ(screen->currentDisplayingDestination, 0);
    EXPECT_EQ(screen->destinationNameLabel->text, "Station");
    EXPECT_FALSE(on(screen->previousButton));
    EXPECT_TRUE(on(screen->nextButton));

    screen->previousOnClick();  // on the station: wraps to the farthest
    EXPECT_EQ(screen->currentDisplayingDestination, 2);
    EXPECT_EQ(screen->destinationNameLabel->text, "Mars");
    EXPECT_TRUE(on(screen->previousButton));
    EXPECT_FALSE(on(screen->nextButton));

    // Destination 1 has a neighbour on either side, so both buttons show.
    screen->previousOnClick();
    EXPECT_EQ(screen->currentDisplayingDestination, 1);
    EXPECT_EQ(screen->destinationNameLabel->text, "Moon");
    EXPECT_TRUE(on(screen->previousButton));
    EXPECT_TRUE(on(screen->nextButton));
}

TEST_F(LaunchEndedTest, AWatchedVideoDoublesWhatIsCollected) {
    flown(7500);
    ui->rewardRatio = 1.0;
    screen->updateCashLabels();
    const double launchCash = DataController::launchCashEarn;

    // Called directly, as after a finished video. It raises the ratio and rewrites the label but
    // leaves launchCashEarn as it was; doubling that too would pay four times the cash at the
    // exit.
    screen->watchAdContinue();
    EXPECT_EQ(ui->rewardRatio, 2.0);
    EXPECT_FALSE(on(screen->watchAdGroup));
    EXPECT_TRUE(on(screen->adWatchedLabel));
    EXPECT_EQ(screen->moneyEarned->text, "$374");
    EXPECT_EQ(DataController::cash, 1000.0);  // paid only when collected

    screen->backToLaunchOnClick();
    EXPECT_DOUBLE_EQ(DataController::cash, 1000.0 + 2 * launchCash);
}

TEST_F(LaunchEndedTest, BackToLaunchPaysOnceAndHeadsForTheLaunchScene) {
    DataController::launchCashEarn = 250.0;
    ui->rewardRatio = 1.0;
    screen->backToLaunchOnClick();
    // The balance starts at 1000 in this scene, so 250 at ratio 1 makes 1250.
    EXPECT_EQ(DataController::cash, 1250.0);
    EXPECT_TRUE(DataController::isJustFinishedLaunch);
    EXPECT_EQ(loadingTarget(), "Earth");
    EXPECT_TRUE(screen->hasCollected());

    // A second press before the scene changes must not pay the launch again.
    screen->backToLaunchOnClick();
    // The collected state blocks the other exit as well, so switching buttons does not pay twice.
    screen->gotoDestinationOnClick();
    EXPECT_EQ(DataController::cash, 1250.0);

    // The scene changes with the next frame, not inside the click, which is why the screen could
    // still take the presses above.
    step();
    EXPECT_EQ(sceneName(), "Loading");
}

TEST_F(LaunchEndedTest, TheIncomeBoostDoublesTheCollectedCashAgain) {
    step();  // the clock is ready
    HardCurrencyController::activeIncomeBoost(2);
    ASSERT_TRUE(HardCurrencyController::isIncomeBoostActive());
    DataController::launchCashEarn = 250.0;
    ui->rewardRatio = 2.0;
    // 250 times the ratio of 2 times the boost of 2 makes 1000, on top of the 1000 already there.
    screen->backToLaunchOnClick();
    EXPECT_EQ(DataController::cash, 2000.0);
}

TEST_F(LaunchEndedTest, GoingToADestinationPaysAndLoadsItsColony) {
    DataController::reachedSpace = true;
    DataController::landedMoon = true;
    flown(1500000);  // the Moon
    screen->initialiseDestinationGroup();
    // Moves the choice from 1 to 0, so the test can tell the displayed destination from the
    // farthest one: the scene must follow the former.
    screen->previousOnClick();  // the space station
    DataController::launchCashEarn = 40.0;
    ui->rewardRatio = 1.0;

    screen->gotoDestinationOnClick();
    EXPECT_EQ(DataController::cash, 1040.0);
    EXPECT_TRUE(DataController::isJustFinishedLaunch);
    EXPECT_EQ(loadingTarget(), "SpaceStation");
}

TEST_F(LaunchEndedTest, ADestinationWithoutASceneIsReportedAndNothingIsPaid) {
    // One scene for five names: the Moon, number 1, has no entry.
    screen->targetSceneNames = {"SpaceStation"};
    DataController::reachedSpace = true;
    DataController::landedMoon = true;
    flown(1500000);
    screen->initialiseDestinationGroup();
    DataController::launchCashEarn = 40.0;
    ui->rewardRatio = 1.0;

    screen->gotoDestinationOnClick();
    EXPECT_EQ(DataController::cash, 1000.0);
    // The scene has to be looked up before anything is paid or marked. Were the launch marked as
    // collected here, the exit below would refuse to pay and the cash would be lost.
    EXPECT_FALSE(screen->hasCollected());
    EXPECT_TRUE(log.contains("no scene to fly to for destination 1"));

    screen->backToLaunchOnClick();  // the other way still pays
    EXPECT_EQ(DataController::cash, 1040.0);
}

TEST_F(LaunchEndedTest, OutOfFuelScreenFillsInAndReportsTheLaunch) {
    // Below the 123456 m flown, so this launch sets a record; it also passes the 100 km for space,
    // so the destination group has something to offer.
    DataController::maxDistance = Decimal(100000);
    DataController::reachedSpace = true;
    rocket->gaugeBonusPercentage = 0.75f;
    ui->rewardRatio = 1.0;
    flown(123456, 3);

    screen->updateLabels();

    EXPECT_TRUE(log.contains("GameController.Instance.currentDistance=123456"));
    EXPECT_EQ(screen->travelledDistance->text, "123.5");
    EXPECT_EQ(screen->travelledDistanceSuffix->text, "K");
    EXPECT_TRUE(on(screen->newRecord));
    EXPECT_EQ(DataController::maxDistance.get(), Decimal(123456));
    EXPECT_TRUE(on(screen->directDestionGroup));
    EXPECT_EQ(DataController::level, 3);  // no level-up here

    const auto attempts = analytics.named("go_attempts");
    // One event for each of the two services, in a fixed order. The assertion ends the test before
    // an index could run past the list.
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].service, "attribution");
    EXPECT_EQ(attempts[1].service, "social");
    const EventParams& p = attempts[0].params;
    EXPECT_EQ(*p.find("player_level"), "3");
    // Still the balance from before collecting; the cash of this launch is reported in a parameter
    // of its own.
    EXPECT_EQ(*p.find("cash_balance"), "1000");
    EXPECT_EQ(*p.find("rocket_fuel"), "20");
    // 0.75 has an exact binary form, so the float turns into text without stray digits.
    EXPECT_EQ(*p.find("gauge"), "0.75");
    EXPECT_EQ(*p.find("travel_distance"), "123456");
    EXPECT_EQ(*p.find("cash_earned_amount"), TextFormat::toString(DataController::launchCashEarn.get()));
    const auto completed = analytics.named("Complete:game");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(*completed[0].params.find("score"), "123456");
}

TEST_F(LaunchEndedTest, AFailingAnalyticsServiceDoesNotStopTheScreen) {
    // One object takes the place of three services, and the calls overridden here throw.
    // updateLabels has to catch that itself and still fill in the cash label, since reporting must
    // not cost the player the screen.
    struct Broken : OutcomeEventRecorder {
        void sendEvent(const std::string&, const EventParams&) override { throw std::runtime_error("down"); }
        void logAppEvent(const std::string&, std::optional<float>, const EventParams&) override {
            throw std::runtime_error("down");
        }
        void newProgressionEvent(ProgressionStatus, const std::string&, int) override { throw std::runtime_error("down"); }
    } broken;
    engine->services().put<Attribution>(broken).put<SocialNetwork>(broken).put<GameAnalytics>(broken);
    flown(7500);
    ui->rewardRatio = 1.0;
    EXPECT_NO_THROW(screen->updateLabels());
    EXPECT_EQ(screen->moneyEarned->text, "$187");
}

}  // namespace
