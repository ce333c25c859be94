/*
 * Plays the tutorial from the welcome panel to the first colony and checks its panels, gifts,
 * saved progress and reported events. The tests press the buttons a player would press and wait
 * for a panel by its object name, since panels appear some frames after the step that leads to
 * them. Two saved values carry the progress: tutorialShown lists the panels already shown, and
 * latestTutorialFinishedID decides among other things whether time away is paid. Later stages are
 * reached by writing these values and loading a scene again. Reading the events also empties them,
 * so each read covers only what happened since the one before.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.hpp"
#include "support/DriverFixture.hpp"

// A new player's first minutes, with the tutorial on.
class TutorialTest : public DriverFixture {
protected:
    // The tests here start with the welcome panel still open, so their first action is usually to
    // press its Next button.
    bool skipIntro() const override { return false; }

    // Runs frames until the object is active (at most 10 s of game time).
    bool waitFor(const std::string& name) {
        // The state is asked before each frame, so an object that is already active costs no game
        // time. 300 frames for 10 s means 30 frames a second. The question is repeated after the
        // loop because the last frame may be the one that activated the object.
        for (int i = 0; i < 300 && run("active " + name) != "true"; ++i) run("frames 1");
        return run("active " + name) == "true";
    }

    // The "ftue_flow" events since the last call, as (sink, step) pairs with their params checked.
    std::vector<std::pair<std::string, std::string>> ftueSteps() {
        // Events with other names are dropped here and cannot be read again afterwards, so a test
        // that needs them must parse the events itself. The order of sending is kept, which lets
        // the tests compare whole lists.
        std::vector<std::pair<std::string, std::string>> steps;
        for (const auto& e : nlohmann::json::parse(run("events"))) {
            if (e["name"] != "ftue_flow") continue;
            const std::string step = e["params"]["ftue_step"];
            // For step "2" the name must be "step_2", and the duration must repeat the step's own
            // text "2". A mismatch is recorded without ending the loop, so the remaining steps are
            // still collected.
            EXPECT_EQ(e["params"]["ftue_step_name"], "step_" + step);
            EXPECT_EQ(e["params"]["ftue_complete"], "false");
            EXPECT_EQ(e["params"]["ftue_duration"], step);
            steps.emplace_back(e["sink"], step);
        }
        return steps;
    }

    int count(const std::string& eventName) {
        int n = 0;
        for (const auto& e : nlohmann::json::parse(run("events"))) n += e["name"] == eventName;
        return n;
    }

    // From the welcome to the first launch's level-up screen.
    void firstLaunch() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller has
        // to check the state it goes on from, as the guide test does with panel 3.
        ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
        ASSERT_TRUE(waitFor("2 First launch"));
        ASSERT_EQ(run("click sf_LaunchTutorialOnClick"), "ok");
        // Ten seconds cover the whole first flight, so the level-up screen is open when the helper
        // returns.
        ASSERT_EQ(run("advance 10"), "ok");
    }

    using Steps = std::vector<std::pair<std::string, std::string>>;
};

TEST_F(TutorialTest, ANewGameShowsTheWelcomeAndReportsItsStepToBothSinks) {
    run("frames 3");
    EXPECT_EQ(run("active 1 Welcome"), "true");
    EXPECT_EQ(run("active inGameUI"), "false");
    EXPECT_EQ(run("buttons"), "tutorialNextButtonOnClick") << "nothing else takes a press";
    EXPECT_EQ(ftueSteps(), (Steps{{"AppsFlyerController", "0"}, {"FBController", "0"},
                                  {"AppsFlyerController", "1"}, {"FBController", "1"}}))
        << "step 0 comes from the loading scene";

    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    EXPECT_EQ(run("active inGameUI"), "true");
    ASSERT_TRUE(waitFor("2 First launch"));
    // Steps 0 and 1 were taken by the first read, so only step 2 is left, once for each sink.
    EXPECT_EQ(ftueSteps(), (Steps{{"AppsFlyerController", "2"}, {"FBController", "2"}}));
    EXPECT_EQ(run("get tutorialShown"), "1,2");
}

// However long the player waits on the launch panel, the launch it makes is a full-gauge one.
class TutorialLaunchTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialLaunchTest, ALaunchFromThePanelIsAFullGaugeLaunch) {
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    ASSERT_TRUE(waitFor("2 First launch"));
    // The parameter is the number of frames the player hesitates; 0 presses as soon as the panel
    // is up.
    run("frames " + std::to_string(GetParam()));
    ASSERT_EQ(run("click sf_LaunchTutorialOnClick"), "ok");
    EXPECT_EQ(run("active 2 First launch"), "false");
    ASSERT_EQ(run("advance 10"), "ok");
    // The strength of the launch is not read directly: reaching level 2 in one flight is the proof
    // that it was strong enough.
    EXPECT_EQ(run("get level"), "2") << "the first launch reaches level 1's goal";
    EXPECT_EQ(run("active levelUpUI"), "true");
    EXPECT_EQ(run("active 3 Level up"), "true");
}

// The generated names look like "after_7_frames", with underscores because spaces are not valid in
// a test name.
INSTANTIATE_TEST_SUITE_P(FramesWaited, TutorialLaunchTest, ::testing::Values(0, 7, 16, 29, 45),
                         [](const auto& info) { return "after_" + std::to_string(info.param) + "_frames"; });

struct AwayCase {
    std::string name;
    // With 2 an hour away must show no earnings screen, with 6 it must.
    int latestTutorialFinishedID;
    bool offlineScreen;
};

class TutorialAwayTest : public TutorialTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TutorialAwayTest, AnHourAwayPaysOnlyOnceTheInitialTutorialIsFinished) {
    // Between panels: none is showing, so only the tutorial's progress decides.
    ASSERT_EQ(run("set tutorialShown 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"), "ok");
    // Both values are written while the welcome panel is still open, before its Next button could
    // bring up the following panel.
    ASSERT_EQ(run("set latestTutorialFinishedID " + std::to_string(GetParam().latestTutorialFinishedID)), "ok");
    ASSERT_EQ(run("set lastDailyReward 0"), "ok");  // today's gift taken: only the time away can show
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    // Sixty frames give the launch panel time to appear, so the check after them shows that
    // marking it as shown really holds it back.
    run("frames 60");
    ASSERT_EQ(run("active 2 First launch"), "false");
    ASSERT_EQ(run("focus off"), "ok");
    // The clock moves while the game is out of focus, so the 3600 s count as an hour away and not
    // as play.
    ASSERT_EQ(run("clock +3600"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active offlineEarningUI"), GetParam().offlineScreen ? "true" : "false");
}

INSTANTIATE_TEST_SUITE_P(Progress, TutorialAwayTest,
                         ::testing::Values(AwayCase{"unfinished", 2, false}, AwayCase{"finished", 6, true}),
                         [](const auto& info) { return caseName(info.param.name); });

TEST_F(TutorialTest, AwayAnHourDuringTheFirstPanelsShowsNoOfflineScreenEvenOnANewLaunchScene) {
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    ASSERT_TRUE(waitFor("2 First launch"));
    ASSERT_EQ(run("focus off"), "ok");
    ASSERT_EQ(run("clock +3600"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    // The second half repeats the check on a newly loaded scene, because the offline screen could
    // come up at scene start as well as on return of focus.
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 30");
    EXPECT_EQ(run("active offlineEarningUI"), "false");
}

TEST_F(TutorialTest, GuidesANewPlayerFromTheFirstLaunchToTheFirstColony) {
    // Empties the event list, so the count of completedTutorial further down covers just the steps
    // from here on.
    run("events");
    firstLaunch();
    ASSERT_EQ(run("active 3 Level up"), "true");
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    EXPECT_EQ(run("active levelUpUI"), "true") << "Next leaves the level-up screen to collect";
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_TRUE(waitFor("closeNewRocketUI"));
    ASSERT_EQ(run("click closeNewRocketUI"), "ok");

    // Upgrades: the first speed upgrade is a gift.
    ASSERT_TRUE(waitFor("4 Upgrades"));
    ASSERT_EQ(run("click sf_UpgradeOnClick"), "ok");
    EXPECT_EQ(run("active upgradeUI"), "true");
    ASSERT_TRUE(waitFor("5 Speed upgrade"));
    // The cash is remembered as text and compared again after the gift, so the test holds whatever
    // the first launch earned.
    const std::string cash = run("get cash");
    ASSERT_EQ(run("click sf_SpeedUpgradeOnClick"), "ok");
    EXPECT_EQ(run("get speedUpgradeLevel"), "1");
    EXPECT_EQ(run("get speedBonus"), "1");
    EXPECT_EQ(run("get cash"), cash) << "nothing paid, nothing added";
    ASSERT_TRUE(waitFor("6 Fuel silo"));
    // The saved number is already 6 while panel 6 is still open, before its Next button is
    // pressed.
    EXPECT_EQ(run("get latestTutorialFinishedID"), "6");
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    EXPECT_EQ(run("active upgradeUI"), "true");
    ASSERT_EQ(run("click backToLaunchOnClick"), "ok");
    ASSERT_TRUE(waitFor("7 Timing"));
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    run("frames 5");
    EXPECT_EQ(run("buttons").find("tutorial"), std::string::npos) << "the pad is the player's now";
    const nlohmann::json events = nlohmann::json::parse(run("events"));
    int completed = 0;
    for (const auto& e : events) completed += e["name"] == "completedTutorial";
    EXPECT_EQ(completed, 2) << "once to each sink";

    // Some launches later (the rocket of level 3): the flight that reaches space.
    for (const char* set : {"set level 3", "set maxFuel 40", "set currentFuel 40", "set maxSpeed 20",
                            "set maxSilo 506", "set currentSilo 506"}) {
        ASSERT_EQ(run(set), "ok");
    }
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 10");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    // With these values 8.5 s of flight at full gauge are enough for the button that leads on into
    // space to be offered.
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("click gotoDestinationOnClick"), "ok");
    ASSERT_TRUE(waitForScene("IntoSpace"));
    run("advance 3.5");
    ASSERT_EQ(run("click continueButtonOnClick"), "ok");
    ASSERT_TRUE(waitForScene("SpaceStation"));

    // The station's own panels: welcome, then a free first module.
    ASSERT_TRUE(waitFor("101 Station welcome"));
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    ASSERT_TRUE(waitFor("102 First module"));
    const std::string before = run("get cash");
    ASSERT_EQ(run("click sf_BuildSSModuleOnClick"), "ok");
    EXPECT_EQ(run("get spaceStationLevel"), "1");
    EXPECT_EQ(run("get cash"), before);
    EXPECT_EQ(run("get latestTutorialFinishedID"), "7") << "the station's low indexes do not set it back";
    // The station's panels go into the same list as the launch scene's, told apart by their
    // numbers from 101 up.
    EXPECT_EQ(run("get tutorialShown"), "1,2,3,4,5,6,7,101,102");
}

TEST_F(TutorialTest, AFreeModuleAtTheBuildingCapGivesNothingAndTakesNothing) {
    // With panel 101 marked as shown, the station goes straight to panel 102 and its free module.
    ASSERT_EQ(run("set tutorialShown 101"), "ok");
    ASSERT_EQ(run("set reachedSpace true"), "ok");
    // 105 is the building cap here: the press is still accepted, but the level stays at 105 and
    // the cash is unchanged.
    ASSERT_EQ(run("set spaceStationLevel 105"), "ok");
    ASSERT_EQ(run("load SpaceStation"), "ok");
    ASSERT_TRUE(waitForScene("SpaceStation"));
    ASSERT_TRUE(waitFor("102 First module"));
    const std::string cash = run("get cash");
    ASSERT_EQ(run("click sf_BuildSSModuleOnClick"), "ok");
    EXPECT_EQ(run("get spaceStationLevel"), "105");
    EXPECT_EQ(run("get cash"), cash);
}

TEST_F(TutorialTest, SpecialFuelIsTaughtWithAFreeFillAndABoostInFlight) {
    // Panels 1 to 7 are marked as done, so the first one to appear after the reload is panel 8.
    ASSERT_EQ(run("set tutorialShown 1,2,3,4,5,6,7"), "ok");
    ASSERT_EQ(run("set latestTutorialFinishedID 7"), "ok");
    for (const char* set : {"set level 4", "set maxFuel 50", "set currentFuel 50", "set maxSpeed 25"}) {
        ASSERT_EQ(run(set), "ok");
    }
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_TRUE(waitFor("8 Special fuel"));
    ASSERT_EQ(run("click sf_SpecialFuelOnClick"), "ok");
    EXPECT_EQ(run("active specialFuelUI"), "true");
    ASSERT_TRUE(waitFor("9 Free fill"));
    ASSERT_EQ(run("click sf_FreeFillOnClick"), "ok");
    // One fill puts 1 into the reserve, and the free-fill count must then read 0, so the gift
    // cannot be taken twice.
    EXPECT_EQ(run("get specialFuelReserve"), "1");
    ASSERT_TRUE(waitFor("10 Reserve ready"));
    EXPECT_EQ(run("get specialFuelFreeFill"), "0") << "the fill was the free one";
    ASSERT_EQ(run("click sf_CloseSpecialFuelUI"), "ok");
    EXPECT_EQ(run("active specialFuelUI"), "false");

    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_TRUE(waitFor("11 Boost"));
    // This saved flag reads "True" with a capital, unlike the "true" that the active command
    // answers.
    EXPECT_EQ(run("get SpecialFuelRVTutorialDone"), "True");
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    EXPECT_EQ(run("get latestTutorialFinishedID"), "11");
}
