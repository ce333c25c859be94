/*
 * Drives the real game through text commands and checks what happens when a launch ends: which
 * screen opens, what it says, what it pays and what the next launch scene looks like. Setup first
 * waits for an Earth scene that has not launched. Tests that need a particular save change the
 * static DataController state and reload the scene, then stop the gauge, launch and advance time.
 * The results are read both through the driver and directly from the controllers' Instance
 * pointers, which share the same running game. Cash checks come after a collecting button is
 * clicked, since the earnings are not in the balance before that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "economy/HardCurrencyController.hpp"
#include "launch/FloatingTextManager.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/UIController_GameOver.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "state/ReferenceDataController.hpp"
#include "support/DriverFixture.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

namespace {

// The screens that end a launch, in the real game driven as a player would.
class OutcomeScreensTest : public DriverFixture {
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the check here keeps
    // the frame loop from running on a game that failed to start.
    void SetUp() override {
        DriverFixture::SetUp();
        if (!HasFatalFailure()) reachFreshEarth();
    }

    DemoAdNetwork& network() { return *driver->session().adNetwork(); }
    // Only the exact reply "true" counts. Any other reply reads as inactive, so a false result
    // alone does not prove that the name was found.
    bool isActive(const std::string& name) { return run("active " + name) == "true"; }
    // std::stod throws when the reply does not start with a number, which fails the test instead
    // of yielding a zero.
    double number(const std::string& key) { return std::stod(run("get " + key)); }

    // Runs frames until a launch scene that has not launched yet is up.
    void reachFreshEarth() {
        // At 1/30 s a frame, the limit of 1500 frames is 50 seconds of game time, so a scene that
        // fails to load ends in a failure and not in an endless loop.
        for (int frame = 0; frame < 1500; ++frame) {
            // The scene name alone is not enough: just after a collect click the finished launch
            // is still up and is also called Earth. stageEnded and hasLaunched tell the two apart,
            // and the pointers are tested first because they are read in the same condition.
            if (run("scene") == "Earth" && GameController::Instance && RocketController::Instance &&
                !GameController::Instance->stageEnded && !RocketController::Instance->hasLaunched) {
                ASSERT_EQ(run("frames 2"), "ok");
                return;
            }
            ASSERT_EQ(run("frames 1"), "ok");
        }
        FAIL() << "the launch scene did not come up; the scene is " << run("scene");
    }

    void reachScene(const std::string& name) {
        // The name is tested before each frame, so nothing is advanced when the scene is already
        // up. The assertion below tells arrival from running out of frames.
        for (int frame = 0; frame < 1500 && run("scene") != name; ++frame) ASSERT_EQ(run("frames 1"), "ok");
        ASSERT_EQ(run("scene"), name);
    }

    // A saved game as `setup` leaves it, resumed on a freshly loaded launch scene.
    void resume(const std::function<void()>& setup) {
        // The state is changed before the load so that the new scene starts from it. The two
        // frames matter because the scene being left may itself be an unlaunched Earth, which
        // reachFreshEarth could otherwise accept at once.
        setup();
        LoadingSceneController::LoadScene("Earth");
        ASSERT_EQ(run("frames 2"), "ok");
        reachFreshEarth();
    }

    // A rocket of that level as its level-ups left it, with a full tank.
    static void rocketOfLevel(int level) {
        // Level 3 gives a 40 L tank, speed 20 and a 506 L silo; level 1 gives 20 L, 10 and 500 L.
        // The current amounts are copied from the maxima, so each maximum has to be set first.
        DataController::level = level;
        DataController::maxFuel = 20.0f + 10.0f * static_cast<float>(level - 1);
        DataController::currentFuel = DataController::maxFuel.get();
        DataController::maxSpeed = 10 + 5 * (level - 1);
        DataController::maxSilo = 500.0f + 3.0f * static_cast<float>(level - 1);
        DataController::currentSilo = DataController::maxSilo.get();
    }

    // Launches with the gauge stopped at `gauge` and lets the flight run for `seconds`.
    void fly(const std::string& gauge, const std::string& seconds = "8.5") {
        // The gauge has to be set before the click that launches. A failed step returns from this
        // helper only, and the calling test carries on to its own checks.
        ASSERT_EQ(run("gauge " + gauge), "ok");
        ASSERT_EQ(run("click launchButton"), "ok");
        ASSERT_EQ(run("advance " + seconds), "ok");
    }

    // What the first full-gauge launch of a new game pays: 7,500 m at level 1.
    static double firstLaunchCash() {
        // The product is 30,000 times the modifier for level 1. The modifier is read from the
        // game's reference data, so a change there moves the expected value along with the paid
        // one.
        return 7500.0 * 4.0 * ReferenceDataController::getInstance()->launchEarningModifiers.at(1);
    }
};

TEST_F(OutcomeScreensTest, AFullLoopLevelsUpAndPaysTheLaunchCashOnce) {
    fly("1.0");
    ASSERT_TRUE(isActive("levelUpUI"));
    const double launchCash = firstLaunchCash();
    EXPECT_DOUBLE_EQ(number("launchCashEarn"), launchCash);
    EXPECT_EQ(run("label moneyEarned"), "$" + OtherUtilities::addCommaToValue(launchCash));
    EXPECT_EQ(run("label moneyEarnedDouble"), "Get $" + OtherUtilities::addCommaToValue(2 * launchCash));
    // The title names the level just finished, while the saved level already reads 2 further down.
    // Both are right at the same moment.
    EXPECT_EQ(run("label title"), "Level 1 completed");
    EXPECT_EQ(run("label travelledDistance"), "7500");
    EXPECT_EQ(run("label travelledDistanceSuffix"), "");
    EXPECT_EQ(run("label newRocketName"), "Firefly");  // the rocket of level 2
    EXPECT_TRUE(isActive("UIRockets"));
    EXPECT_TRUE(UIController_LevelUp::Instance->endStageRockets[1]->activeInHierarchy());
    EXPECT_TRUE(UIController_LevelUp::Instance->newRecord->activeInHierarchy());
    EXPECT_EQ(run("get maxDistance"), "7500");
    EXPECT_EQ(run("get level"), "2");  // levelled up as the screen opened
    EXPECT_EQ(run("get justLeveledUp"), "True");
    EXPECT_FALSE(UIController_LevelUp::Instance->directDestionGroup->activeInHierarchy());  // below space

    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get level"), "2");
    // A new game holds 1000 cash, so the balance is that plus one payment. Formatting the sum with
    // TextFormat makes the comparison one of equal text.
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
    // The level-up added 10 L to the first rocket's 20 L, the same step that rocketOfLevel uses.
    EXPECT_EQ(run("get maxFuel"), "30");

    // The new rocket is presented, once.
    EXPECT_TRUE(UIController::Instance->newRocketUI->isOpened());
    EXPECT_EQ(run("label rocketName"), "Firefly");
    // Opening the presentation clears the flag. If it stayed set, the rocket would be presented
    // again on the next launch scene.
    EXPECT_EQ(run("get justLeveledUp"), "False");
    ASSERT_EQ(run("advance 3"), "ok");
    auto* texts = Engine::current().scenes().activeScene().findComponent<FloatingTextManager>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->shown().size(), 4u);
    ASSERT_EQ(run("click closeNewRocketUI"), "ok");
    // Thirty frames are one second, which gives the panel time to close before the pad's own UI is
    // checked.
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_TRUE(isActive("inGameUI"));
    EXPECT_FALSE(UIController::Instance->newRocketUI->isOpened());
}

TEST_F(OutcomeScreensTest, AWatchedVideoDoublesTheCollectedCash) {
    fly("1.0");
    ASSERT_TRUE(isActive("levelUpUI"));
    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    ASSERT_NE(ALMAXController::Instance, nullptr);
    EXPECT_EQ(ALMAXController::Instance->currentRewardType, RewardType::LevelUp);
    ASSERT_TRUE(network().isShowingRewarded());
    ASSERT_EQ(run("advance 16"), "ok");  // watched to the end: the ad network pays through watchAdContinue
    ASSERT_FALSE(network().isShowing());
    const double launchCash = firstLaunchCash();
    EXPECT_EQ(run("label moneyEarned"), "$" + OtherUtilities::addCommaToValue(2 * launchCash));
    EXPECT_TRUE(isActive("adWatchedLabel"));
    EXPECT_FALSE(isActive("watchAdGroup"));
    // The doubled amount is only shown so far. The balance keeps its starting value until the
    // collect click below.
    EXPECT_EQ(run("get cash"), "1000");  // paid when collected

    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + 2 * launchCash));
}

TEST_F(OutcomeScreensTest, TheIncomeBoostDoublesAWatchedVideosCashAgain) {
    fly("1.0");
    ASSERT_TRUE(isActive("levelUpUI"));
    // Calling the continuation directly doubles the cash without playing a video. The income boost
    // is switched on after that, with the screen already open, so it has to be applied when the
    // cash is collected: 2 x 2 gives the factor of 4.
    UIController_LevelUp::Instance->watchAdContinue();
    HardCurrencyController::activeIncomeBoost(2);
    ASSERT_TRUE(HardCurrencyController::isIncomeBoostActive());
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + 4 * firstLaunchCash()));
}

TEST_F(OutcomeScreensTest, ALaunchExactlyAtTheRecordIsNoNewRecord) {
    // A full gauge at level 1 flies exactly 7500 m, so this record is matched and not beaten. A
    // comparison that accepted equality would show the new-record mark.
    resume([] { DataController::maxDistance = Decimal(7500); });
    fly("1.0");
    ASSERT_TRUE(isActive("levelUpUI"));
    EXPECT_FALSE(UIController_LevelUp::Instance->newRecord->activeInHierarchy());
    EXPECT_EQ(run("get maxDistance"), "7500");
    // Starting a video from the result screen must leave the record alone as well.
    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    EXPECT_EQ(run("get maxDistance"), "7500");
}

TEST_F(OutcomeScreensTest, OutOfFuelPaysTheLaunchWithoutALevelUp) {
    fly("0.9");
    ASSERT_TRUE(isActive("gameOverUI"));
    EXPECT_FALSE(isActive("levelUpUI"));
    // This reference belongs to the launch that has ended. It is used only up to the restart
    // click, and the checks after that go through the Instance pointers again.
    UIController_GameOver& screen = *UIController_GameOver::Instance;
    // The distance depends on the flight, so it is taken from the controller and compared with the
    // record, not written as a fixed number. It only has to fall short of the 7500 m goal.
    const Decimal flown = GameController::Instance->currentDistance;
    EXPECT_LT(flown, Decimal(7500));
    EXPECT_EQ(run("get level"), "1");
    // A ratio of 1 means a single payment. It is checked again after the video is dismissed,
    // because closing it early must not raise the ratio.
    EXPECT_EQ(UIController::Instance->rewardRatio, 1.0);
    EXPECT_TRUE(screen.newRecord->activeInHierarchy());
    EXPECT_EQ(run("get maxDistance"), flown.toString());
    const double launchCash = number("launchCashEarn");
    EXPECT_GT(launchCash, 0.0);
    EXPECT_EQ(screen.moneyEarned->text, "$" + OtherUtilities::addCommaToValue(launchCash));

    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    EXPECT_EQ(ALMAXController::Instance->currentRewardType, RewardType::OutOfFuel);
    ASSERT_TRUE(network().closeVideo());  // dismissed: nothing more is paid
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(UIController::Instance->rewardRatio, 1.0);

    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
    EXPECT_EQ(run("get level"), "1");
    EXPECT_FALSE(UIController::Instance->newRocketUI->isOpened());
}

TEST_F(OutcomeScreensTest, ABadLaunchPaysNothing) {
    fly("0.1", "5");
    EXPECT_TRUE(isActive("badLaunchUI"));
    EXPECT_FALSE(isActive("gameOverUI"));
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get cash"), "1000");
    EXPECT_EQ(run("get level"), "1");
}

TEST_F(OutcomeScreensTest, LevelFifteenOnTheSmallBaseAsksForABiggerBase) {
    resume([] {
        rocketOfLevel(15);
        // This overrides the speed of 80 that rocketOfLevel has just set, so it has to come
        // second.
        DataController::maxSpeed = 1000;  // reaches the level's goal within the flight
    });
    fly("1.0");
    ASSERT_TRUE(isActive("baseUpgradeRequiredUI"));
    EXPECT_FALSE(isActive("levelUpUI"));
    EXPECT_EQ(run("get level"), "15");
    // The expected amount is worked out by the game for this very flight and formatted like the
    // label, so the test holds no figure of its own.
    const std::string cash = OtherUtilities::addCommaToValue(GameController::Instance->calculateCashEarn());
    const std::string text = run("label description");
    EXPECT_NE(text.find("level 15 goal"), std::string::npos) << text;
    EXPECT_NE(text.find("$" + cash), std::string::npos) << text;
    // The level and the cash must stand in the text as values, with no # left in it.
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
}

// The flight's progress panel stays up when a launch ends; the screen that opens
// then must not write its own texts across the panel's.
TEST_F(OutcomeScreensTest, NoEndOfLaunchScreenWritesOverTheFlightPanel) {
    struct Case {
        const char* screen;
        int level;
        int maxSpeed;
        const char* gauge;
        bool boosted = false;  // special fuel burnt a second into the flight
    };
    // Each row pairs a screen with the level, speed and gauge that lead to it. The first four need
    // no boost; the last one gets its boost during the flight.
    const Case cases[] = {
        {"badLaunchUI", 1, 10, "0.0"}, {"baseUpgradeRequiredUI", 15, 1000, "1.0"}, {"levelUpUI", 1, 10, "1.0"},
        {"gameOverUI", 1, 10, "0.6"},  {"boostResultUI", 1, 10, "0.5", true},
    };
    // The comparisons are strict, so rectangles that only touch do not count: x from 0 to 10
    // beside x from 10 to 20 gives 10 < 10, which is false.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Every case reloads the scene and sets its state anew, since an earlier case may have
        // raised the level. The lambda borrows c, which works because resume calls it before
        // returning.
        resume([&c] {
            rocketOfLevel(c.level);
            DataController::maxSpeed = c.maxSpeed;
            DataController::justLeveledUp = false;  // no new-rocket presentation over the pad
        });
        if (c.boosted) {
            // One second before the boost and eleven after it add up to the 12 seconds that the
            // other cases fly.
            fly(c.gauge, "1");
            RocketController::Instance->boosted();
            ASSERT_EQ(run("advance 11"), "ok");
        } else {
            fly(c.gauge, "12");
        }
        ASSERT_TRUE(isActive(c.screen));
        ASSERT_TRUE(isActive("distancePanel"));
        Scene& scene = Engine::current().scenes().activeScene();
        std::vector<Label*> panelTexts;
        for (Label* l : scene.find("distancePanel")->getComponentsInChildren<Label>()) {
            // Hidden and empty labels draw nothing, so they are left out on both sides.
            if (l->isVisible() && !l->text.empty()) panelTexts.push_back(l);
        }
        // With no panel texts the loops below would compare nothing and the test would pass
        // without checking anything.
        ASSERT_FALSE(panelTexts.empty());
        for (Label* mine : scene.find(c.screen)->getComponentsInChildren<Label>()) {
            if (!mine->isVisible() || mine->text.empty()) continue;
            for (Label* theirs : panelTexts) {
                EXPECT_FALSE(overlap(mine->canvasRect(), theirs->canvasRect()))
                    << "'" << mine->text << "' (" << mine->gameObject().name() << ", " << mine->canvasRect()
                    << ") over '" << theirs->text << "' (" << theirs->canvasRect() << ")";
            }
        }
    }
}

TEST_F(OutcomeScreensTest, ABoostedFlightShowsItsBoostBeforeTheOutcome) {
    struct Case {
        const char* gauge;
        const char* outcome;
    };
    // The order matters. The short flight leaves the game at level 1, so the second one starts
    // from the same level and goal; the other way round, the 0.4 flight would be made at level 2.
    for (const Case& c : {Case{"0.4", "gameOverUI"}, Case{"0.5", "levelUpUI"}}) {
        SCOPED_TRACE(c.gauge);
        ASSERT_EQ(run("gauge " + std::string(c.gauge)), "ok");
        ASSERT_EQ(run("click launchButton"), "ok");
        ASSERT_EQ(run("advance 1"), "ok");
        RocketController::Instance->boosted();
        // The boost distance is taken while this rocket is still flying. The label is expected to
        // show it in kilometres, hence the division by 1000.
        const Decimal boost = RocketController::Instance->boostedDistance;
        ASSERT_EQ(run("advance 8"), "ok");

        ASSERT_TRUE(isActive("boostResultUI"));
        // The outcome is already decided but stays hidden until the boost screen's next button is
        // clicked.
        EXPECT_FALSE(isActive(c.outcome));
        EXPECT_EQ(run("label boostedDistanceLabel"),
                  "+" + OtherUtilities::addCommaToValue(boost / Decimal(1000)) + " KM");
        EXPECT_TRUE(isActive("confetti_01"));
        ASSERT_EQ(run("click nextButtonOnClick"), "ok");
        EXPECT_FALSE(isActive("boostResultUI"));
        EXPECT_TRUE(isActive(c.outcome));
        EXPECT_FALSE(isActive("confetti_01"));

        ASSERT_EQ(run("click restartStageOnClick"), "ok");
        reachFreshEarth();
    }
    // Only the 0.5 flight reached the goal, so two flights add one level.
    EXPECT_EQ(run("get level"), "2");
}

TEST_F(OutcomeScreensTest, ReachingSpaceForTheFirstTimeLeadsThere) {
    resume([] { rocketOfLevel(3); });
    fly("1.0");  // 30.36 km: past space (25 km), short of level 3's goal
    ASSERT_TRUE(isActive("gameOverUI"));
    UIController_GameOver& screen = *UIController_GameOver::Instance;
    EXPECT_TRUE(screen.directDestionGroup->activeInHierarchy());
    EXPECT_EQ(screen.destinationNameLabel->text, "Space Station");
    EXPECT_FALSE(screen.previousButton->activeInHierarchy());
    EXPECT_FALSE(screen.nextButton->activeInHierarchy());
    EXPECT_TRUE(screen.newDestinationReachedLabel->activeInHierarchy());
    // One message only: the notice, not the advice for a flight that fell short.
    EXPECT_FALSE(isActive("gameOverMessage"));
    EXPECT_EQ(run("layout"), "[]");
    // There is no way straight back to base on the first arrival. The next test makes the same
    // flight with reachedSpace set and expects this button.
    EXPECT_FALSE(screen.backToLaunchButton->activeInHierarchy());
    const double launchCash = number("launchCashEarn");

    ASSERT_EQ(run("click gotoDestinationOnClick"), "ok");
    // The click pays at once, before the scene changes. The same check after arrival shows that
    // the journey does not pay a second time.
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
    reachScene("IntoSpace");  // the first visit of the station arrives through space
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
}

TEST_F(OutcomeScreensTest, BackToBaseAfterAVisitedDestination) {
    resume([] {
        rocketOfLevel(3);
        // This flag is the only difference from the first-arrival test. With it set, the same
        // flight brings back the advice message and hides the notice of a new destination.
        DataController::reachedSpace = true;
    });
    fly("1.0");
    ASSERT_TRUE(isActive("gameOverUI"));
    EXPECT_TRUE(UIController_GameOver::Instance->backToLaunchButton->activeInHierarchy());
    EXPECT_FALSE(UIController_GameOver::Instance->newDestinationReachedLabel->activeInHierarchy());
    EXPECT_TRUE(isActive("gameOverMessage"));
    const double launchCash = number("launchCashEarn");
    ASSERT_EQ(run("click backToLaunchButton"), "ok");
    reachFreshEarth();
    EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
}

TEST_F(OutcomeScreensTest, TwoCollectButtonsInOneFramePayTheLaunchOnce) {
    struct Case {
        const char* first;
        const char* second;
    };
    // Each pair is tried in both orders, so the first click has to block the second whichever
    // button it was.
    for (const Case& c : {Case{"restartStageOnClick", "gotoDestinationOnClick"},
                          Case{"gotoDestinationOnClick", "restartStageOnClick"},
                          Case{"restartStageOnClick", "backToLaunchButton"},
                          Case{"backToLaunchButton", "restartStageOnClick"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        resume([] {
            rocketOfLevel(3);
            DataController::reachedSpace = true;  // the station was visited: both ways home show
            // The balance is put back for each case. Without this, the payment of the previous
            // case would add to the expected 1000.
            DataController::cash = 1000.0;
        });
        fly("1.0");
        ASSERT_TRUE(isActive("gameOverUI"));
        const double launchCash = number("launchCashEarn");
        ASSERT_GT(launchCash, 0.0);
        ASSERT_EQ(run(std::string("click ") + c.first), "ok");
        // No frames are run between the two clicks, so the screen has had no chance to go away.
        run(std::string("click ") + c.second);  // may be refused; it must not pay either way
        EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
        ASSERT_EQ(run("frames 2"), "ok");
        // Two frames later the balance is read again, to catch a payment that the second click
        // only put off.
        EXPECT_EQ(run("get cash"), TextFormat::toString(1000.0 + launchCash));
    }
}

TEST_F(OutcomeScreensTest, TheRocketOverviewShowsTheSavedRocket) {
    ASSERT_EQ(run("click showRocketUI"), "ok");
    EXPECT_TRUE(isActive("rocketUI_3"));
    EXPECT_EQ(run("label rocketName"), "Sparrow");
    EXPECT_EQ(run("label fuelTankValue"), "Fuel Tank: 20");
    EXPECT_EQ(run("label speedValue"), "Speed: 10");
    EXPECT_FALSE(isActive("prevRocketParent"));
    ASSERT_EQ(run("click showInGameUI"), "ok");
    EXPECT_FALSE(isActive("rocketUI_3"));
    EXPECT_TRUE(isActive("inGameUI"));
}

TEST_F(OutcomeScreensTest, TheRefillScreenShowsAnEmptySilo) {
    // Five litres cannot fill a 20 L tank, so after the failed launch the silo is drained to 0.0 L
    // and the refill screen opens.
    ASSERT_EQ(run("set currentSilo 5"), "ok");
    fly("0.1", "5");  // a failed launch empties the tank
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    reachFreshEarth();
    ASSERT_TRUE(isActive("refillUI"));
    EXPECT_EQ(run("label fuelReserveValue"), "0.0L");
    EXPECT_EQ(run("label launchFuelRequiredLabel"), "Launch requires 20L fuel");
    EXPECT_NE(run("label RVSavedTimeLabel_Short").find(" hours to full refill"), std::string::npos);
    // rfind with position 0 matches only at the start of the text, so this tests the beginning of
    // the caption and leaves the time in it open.
    EXPECT_EQ(run("label RVSavedTimeLabel").rfind("Save ", 0), 0u);
}

}  // namespace
