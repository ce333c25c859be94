/*
 * Drives whole scene changes frame by frame and checks which scene the game ends up in, what is
 * stored and which events go out. A request from LoadScene leaves the target's name in a stored
 * text; the next frame opens the loading scene, which takes the name, clears it and goes to the
 * target. On the way it steps through a status sequence: first-start event, icons, delay,
 * background load held at 90 %, wait for the consent type, and the consent question if one is due.
 * The static DataController values steer that sequence, so a test sets them first, then calls
 * startGame and steps frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/LoadingFixture.hpp"
#include "support/CaseName.hpp"

namespace {

using Status = LSCStatus;

// Shared by the plain and the parameterised suites below, so each of them can begin from a game
// that is already past its first load.
class LoadingSceneControllerTest : public LoadingFixture {
protected:
    // A game that has been played: no step-0 event, the launch scene active.
    void inEarth() {
        DataController::hasStarted = true;
        // Type 2 needs no question and is already known, so the loading sequence neither waits for
        // a report nor stops at the consent screen.
        DataController::GDPR_Required_Type = 2;
        startGame();
        // A failed ASSERT in a helper returns from the helper only; the calling test body goes on.
        ASSERT_TRUE(runUntilScene("Earth"));
        // Drops whatever the start itself reported, so that later event counts cover just the
        // request under test.
        EventJournal::clear();
    }
};

// ---- LoadScene: the request and the first arrival at each destination

struct Arrival {
    // The scene name passed to LoadScene; on a first visit it differs from the scene that is
    // shown.
    const char* askedFor;
    // Refers to the static flag itself, so the test reads what LoadScene has written and not a
    // value copied when the table was built.
    Saved<bool>& visited;
    const char* arrivalScene;
    // Text, because the event parameters are compared as strings: "1" and not 1.
    const char* step;
    const char* name;
};

// The parameter is a row number for arrival(), not the row itself.
class FirstArrival : public LoadingSceneControllerTest, public ::testing::WithParamInterface<int> {};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked: it has to be 0 to 4.
const Arrival& arrival(int i) {
    static const Arrival table[] = {
        {"SpaceStation", DataController::reachedSpace, "IntoSpace", "1", "Reached Space"},
        {"MoonColony", DataController::landedMoon, "LandingMoon", "2", "Landed Moon"},
        {"MarsColony", DataController::landedMars, "LandingMars", "3", "Landed Mars"},
        {"PlutoBase", DataController::landedPluto, "LandingPluto", "4", "Landed Pluto"},
        {"AlphaPlanet", DataController::landedAlpha, "LandingAlpha", "5", "Landed Alpha"},
    };
    return table[i];
}

TEST_P(FirstArrival, TheFirstVisitPlaysTheArrivalSceneAndReportsTheObjective) {
    const Arrival& a = arrival(GetParam());
    inEarth();
    // The three values differ from one another, so a parameter filled from the wrong one shows up
    // in the comparison below.
    DataController::level = 12;
    DataController::currentSilo = 412.5f;
    DataController::go_attempts = Decimal(37);

    LoadingSceneController::LoadScene(a.askedFor);
    EXPECT_TRUE(a.visited);
    // The flag was still unset when the request came, so MoonColony, for example, is stored as
    // LandingMoon.
    EXPECT_EQ(storedTarget(), a.arrivalScene);
    auto sent = eventsNamed("objective_reached");
    // One objective, reported once to each of the two sinks, AppsFlyerController first. The size
    // is asserted because both elements are indexed next.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["sink"], "AppsFlyerController");
    EXPECT_EQ(sent[1]["sink"], "FBController");
    for (const auto& e : sent) {
        // Comparing the dumped text checks the order of the keys as well as their values, since
        // ordered_json keeps insertion order. It also fixes the number format: 412.5f must become
        // "412.5" and Decimal(37) must become "37".
        EXPECT_EQ(e["params"].dump(), nlohmann::ordered_json({{"player_level", "12"},
                                                              {"objective_step", a.step},
                                                              {"objective_name", a.name},
                                                              {"fuel_silo_size", "412.5"},
                                                              {"go_attempts", "37"}})
                                          .dump());
    }
    // The request only takes effect with the next frame, and the loading scene comes before the
    // arrival scene.
    step();
    EXPECT_EQ(sceneName(), "Loading");
    ASSERT_TRUE(runUntilScene(a.arrivalScene));
    EXPECT_EQ(storedTarget(), "");

    // The next visit goes to the colony itself, without an event.
    LoadingSceneController::LoadScene(a.askedFor);
    EXPECT_EQ(storedTarget(), a.askedFor);
    // The two events read above are not expected to be listed again, so an empty list means the
    // second visit added none.
    EXPECT_TRUE(eventsNamed("objective_reached").empty());
    ASSERT_TRUE(runUntilScene(a.askedFor));
}

// The end of the range is exclusive: 0 to 4, one per table row. A new row needs a larger end here
// or it is not tested.
INSTANTIATE_TEST_SUITE_P(EachDestination, FirstArrival, ::testing::Range(0, 5),
                         [](const auto& info) { return caseName(arrival(info.param).askedFor); });

TEST_F(LoadingSceneControllerTest, AnOrdinaryRequestGoesThroughTheLoadingSceneWithoutFlagsOrEvents) {
    inEarth();
    // With the moon already visited the request is not diverted to LandingMoon, so the test can
    // reach the colony itself.
    DataController::landedMoon = true;
    LoadingSceneController::LoadScene("MoonColony");
    ASSERT_TRUE(runUntilScene("MoonColony"));

    LoadingSceneController::LoadScene("Earth");
    EXPECT_EQ(storedTarget(), "Earth");
    EXPECT_EQ(sceneName(), "MoonColony");  // the switch comes at the next frame
    step();
    EXPECT_EQ(sceneName(), "Loading");
    ASSERT_TRUE(runUntilScene("Earth"));
    // Earth has no arrival scene, so leaving the moon for it must not set a flag either.
    EXPECT_FALSE(DataController::reachedSpace);
    EXPECT_TRUE(eventsNamed("objective_reached").empty());
}

TEST_F(LoadingSceneControllerTest, TheActiveSceneReloadsAtOnceWithoutTheLoadingScene) {
    inEarth();
    // A colony entered directly (as the colony buttons do) before its arrival was seen.
    LoadingSceneController::directLoad("MoonColony");
    // One frame is enough for directLoad, and it leaves landedMoon unset. That makes the following
    // request ambiguous: it names the active scene and also a destination not yet visited.
    step();
    ASSERT_EQ(sceneName(), "MoonColony");
    ASSERT_EQ(builds["MoonColony"], 1);

    // The check for the active scene has to win over the arrival rule; otherwise this would store
    // LandingMoon and set the flag.
    LoadingSceneController::LoadScene("MoonColony");
    step();
    EXPECT_EQ(sceneName(), "MoonColony");
    // The name is the same before and after a reload, so the build count is what proves it: 1
    // after the direct load, 2 now.
    EXPECT_EQ(builds["MoonColony"], 2) << "the scene was built afresh";
    // The single loading scene is the one from the start of the game.
    EXPECT_EQ(builds["Loading"], 1);
    EXPECT_FALSE(DataController::landedMoon);
    EXPECT_EQ(storedTarget(), "");
    EXPECT_TRUE(eventsNamed("objective_reached").empty());
}

TEST_F(LoadingSceneControllerTest, AnUnknownSceneIsRefusedAndChangesNothing) {
    inEarth();
    LoadingSceneController::LoadScene("Saturn");
    // A switch takes one frame; waiting three would also reveal a delayed one.
    step(3);
    EXPECT_EQ(sceneName(), "Earth");
    EXPECT_EQ(storedTarget(), "");
    EXPECT_TRUE(log.contains("there is no scene \"Saturn\""));
}

TEST_F(LoadingSceneControllerTest, DirectLoadOpensTheSceneAtOnce) {
    inEarth();
    LoadingSceneController::directLoad("Loading");
    step();
    EXPECT_EQ(sceneName(), "Loading");
    // No target is stored, so this loading scene falls back to Earth, which the next line
    // confirms.
    EXPECT_EQ(storedTarget(), "");
    ASSERT_TRUE(runUntilScene("Earth"));
}

// ---- The loading sequence

TEST_F(LoadingSceneControllerTest, FirstStartSendsStepZeroThenShowsTheLoadingScreenThenLoadsEarth) {
    // Flags as an interrupted earlier run could leave them. The loading scene has to reset the
    // ones checked in the loop below; GDPR_Ignored is checked at the end, after the consent
    // decision.
    DataController::isPlayingAd = true;
    DataController::isJustFinishedAd = true;
    DataController::isJustFinishedLaunch = true;
    DataController::GDPR_Ignored = true;
    DataController::Debug_Green_Background = true;
    DataController::GDPR_Required_Type = 2;
    startGame();
    step();
    ASSERT_EQ(sceneName(), "Loading");
    const Built& b = current();
    // The first frame sends the event and moves the status on while the loading screen is still
    // hidden. The screen and its icon appear in the second frame.
    EXPECT_EQ(b.controller->currentStatus, Status::refreshUIIcons);
    EXPECT_FALSE(b.loadingUI->activeSelf());
    for (Saved<bool>* flag : {&DataController::isPlayingAd, &DataController::isJustFinishedAd,
                              &DataController::isJustFinishedLaunch, &DataController::Debug_Green_Background}) {
        EXPECT_FALSE(*flag) << flag->key();
    }
    auto ftue = eventsNamed("ftue_flow");
    ASSERT_EQ(ftue.size(), 2u);
    EXPECT_EQ(ftue[0]["sink"], "AppsFlyerController");
    EXPECT_EQ(ftue[1]["sink"], "FBController");
    EXPECT_EQ(ftue[0]["params"].dump(), nlohmann::ordered_json({{"ftue_step", "0"},
                                                                 {"ftue_step_name", "step_0"},
                                                                 {"ftue_complete", "false"},
                                                                 {"ftue_duration", "0"}})
                                            .dump());

    step();
    EXPECT_EQ(b.controller->currentStatus, Status::preloadScene);
    EXPECT_TRUE(b.loadingUI->activeSelf());
    int shown = 0;
    for (GameObject* icon : b.icons) shown += icon->activeSelf() ? 1 : 0;
    // Exactly one icon may be visible; the test leaves open which one.
    EXPECT_EQ(shown, 1);

    // Nothing loads before the delay has run out.
    step(29);
    // The percentage stays empty until the background load begins, so an empty label is the sign
    // that the delay is still running.
    EXPECT_EQ(b.percentageLabel->text, "");
    ASSERT_TRUE(runUntilScene("Earth"));
    // The step-0 event belongs to the first frame and must not be repeated as the sequence goes
    // on.
    EXPECT_TRUE(eventsNamed("ftue_flow").empty());
    EXPECT_TRUE(DataController::GDPR_Ignored) << "type 2 without consent: no need to ask";
}

TEST_F(LoadingSceneControllerTest, APlayedGameSendsNoStepZeroEvent) {
    DataController::hasStarted = true;
    startGame();
    step();
    EXPECT_TRUE(eventsNamed("ftue_flow").empty());
}

TEST_F(LoadingSceneControllerTest, TheBackgroundLoadStartsAfterTheDelayAndHoldsAtNinetyPercent) {
    DataController::hasStarted = true;
    loadingDelay = 0.5f;
    const float dt = 1.0f / 32;  // exact in binary, so the count is exact too
    startGame();
    step(2, dt);  // the step-0 check, then the loading screen
    const Built& b = current();
    int framesUntilStarted = 0;
    // The limit of 100 frames ends the loop if the load never starts; the count check below then
    // fails instead of the test hanging.
    while (b.percentageLabel->text.empty() && framesUntilStarted < 100) {
        step(1, dt);
        ++framesUntilStarted;
    }
    // 16 frames count the delay down to 0; the load starts in the frame after.
    EXPECT_EQ(framesUntilStarted, 17);
    EXPECT_EQ(b.percentageLabel->text, "0%");
    // The status does not change when the load starts: counting down and loading both happen under
    // preloadScene.
    EXPECT_EQ(b.controller->currentStatus, Status::preloadScene);

    // No consent report yet: the sequence waits with the target held at 90 %.
    ASSERT_TRUE(runUntilStatus(Status::waitingALMAX));
    step(60);
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_EQ(b.controller->currentStatus, Status::waitingALMAX);
    EXPECT_EQ(b.percentageLabel->text, "90%");
    // The name is already cleared while the target is still held back, so clearing does not wait
    // for the new scene to appear.
    EXPECT_EQ(storedTarget(), "");

    // A type that arrives during the wait releases it. Type 3 asks nothing, so the held scene can
    // open directly.
    DataController::GDPR_Required_Type = 3;
    ASSERT_TRUE(runUntilScene("Earth", 1));
}

TEST_F(LoadingSceneControllerTest, ADelayOfZeroStillStartsTheLoad) {
    DataController::GDPR_Required_Type = 2;
    // There is nothing to count down here, so a start that depended on the delay passing from
    // above zero to zero would never come.
    loadingDelay = 0;
    startGame();
    ASSERT_TRUE(runUntilScene("Earth", 2));
}

TEST_F(LoadingSceneControllerTest, TheDotsChangeOnlyAfterMoreThanTheIntervalHasPassed) {
    // A long delay keeps the sequence in preloadScene for the whole test: 17 frames of 0.1 s are
    // only 1.7 s.
    loadingDelay = 10;
    startGame();
    step(2, 0.1f);
    const Built& b = current();
    ASSERT_EQ(b.controller->currentStatus, Status::preloadScene);
    // With 0.1 s frames the sum reaches exactly 0.2 after two frames, which is not more.
    std::vector<std::string> labels;
    for (int i = 0; i < 15; ++i) {
        step(1, 0.1f);
        labels.push_back(b.loadingLabel->text);
    }
    // The third frame brings the sum to 0.3, which is more than 0.2, so a dot is added and the sum
    // starts again. Each label then lasts three frames, and after three dots the text returns to
    // none: the changes fall on frames 3, 6, 9, 12 and 15.
    const std::vector<std::string> expected = {"Loading ",    "Loading ",   "Loading .",  "Loading .",   "Loading .",
                                               "Loading ..",  "Loading ..", "Loading ..", "Loading ...", "Loading ...",
                                               "Loading ...", "Loading ",   "Loading ",   "Loading ",    "Loading ."};
    EXPECT_EQ(labels, expected);
}

TEST_F(LoadingSceneControllerTest, ANameLeftFromAnInterruptedChangeIsLoadedOnTheNextStart) {
    DataController::GDPR_Required_Type = 2;
    // Written straight into the store, past LoadScene, as if the game had ended between the
    // request and the loading scene.
    Stores::plain().setText("loadingSceneName", "MarsColony");
    startGame();
    ASSERT_TRUE(runUntilScene("MarsColony"));
    // The name is used as it stands: MarsColony opens although it was never visited, and
    // LandingMars is not put in its place.
    EXPECT_FALSE(DataController::landedMars) << "the arrival rule belongs to LoadScene";
    EXPECT_EQ(storedTarget(), "");
}

TEST_F(LoadingSceneControllerTest, AnUnknownLeftOverNameFallsBackToEarth) {
    DataController::GDPR_Required_Type = 2;
    Stores::plain().setText("loadingSceneName", "NoSuchScene");
    startGame();
    ASSERT_TRUE(runUntilScene("Earth"));
    // The bad name is logged and must not leave the player stuck in the loading scene.
    EXPECT_TRUE(log.contains("there is no scene \"NoSuchScene\""));
}

// ---- The consent question

struct ConsentCase {
    const char* what;
    // Offline the question is skipped even for type 1, and GDPR_Ignored stays false.
    bool online;
    // Of the types used here only 1 leads to the question by itself. Types 2 and 3 go on and set
    // GDPR_Ignored, unless a consent is recorded.
    int type;
    // Empty means no consent is recorded. A recorded time stops the question in each case, the
    // forced one included.
    const char* doneAt;
    // Makes type 2 ask as well, but does not override a recorded consent.
    bool force;
    bool asks;
    bool ignored;  // GDPR_Ignored once loading has gone on
};

class ConsentQuestion : public LoadingSceneControllerTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentQuestion, IsAskedOnlyWhenNeeded) {
    const ConsentCase& c = GetParam();
    DataController::hasStarted = true;
    DataController::GDPR_Required_Type = c.type;
    DataController::GDPR_Consent_Done_At = c.doneAt;
    UIController::force_GDPR_test = c.force;
    // Set before the start, because the sequence looks at the connection when it decides about
    // waiting and asking.
    device->setReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                     : NetworkReachability::NotReachable);
    startGame();
    step();
    const Built& b = current();

    if (!c.asks) {
        ASSERT_TRUE(runUntilScene("Earth"));
        EXPECT_EQ(bool(DataController::GDPR_Ignored), c.ignored);
        // Passing without a question must not invent a consent time or change the recorded one.
        EXPECT_EQ(std::string(DataController::GDPR_Consent_Done_At), c.doneAt);
        return;
    }
    // From here on only the asking cases remain; they stop in processingGDPR until an answer
    // comes.
    ASSERT_TRUE(runUntilStatus(Status::processingGDPR));
    EXPECT_EQ(b.percentageLabel->text, "90%") << "asked only once the target is 90 % loaded";
    EXPECT_TRUE(b.consentUI->activeSelf());
    EXPECT_FALSE(b.loadingUI->activeSelf());
    // Asserted, because the lines below go through this pointer.
    ASSERT_NE(GDPRController::Instance, nullptr);
    EXPECT_EQ(GDPRController::Instance->shownScreen(), 1);

    // Far more frames than loading needs, so the scene is held by the missing answer and not by an
    // unfinished load.
    step(300);
    EXPECT_EQ(sceneName(), "Loading") << "the target waits for the answer";

    GDPRController::Instance->consentReceived();
    // The answer is acted on in the next frame, which swaps the consent screen back for the
    // loading screen.
    step();
    EXPECT_EQ(b.controller->currentStatus, Status::continueLoadScene);
    EXPECT_FALSE(b.consentUI->activeSelf());
    EXPECT_TRUE(b.loadingUI->activeSelf());
    ASSERT_TRUE(runUntilScene("Earth", 1));
    // Both asking cases start with an empty time, so a non-empty one was written by the answer.
    EXPECT_FALSE(std::string(DataController::GDPR_Consent_Done_At).empty());
    EXPECT_FALSE(DataController::GDPR_Ignored);
}

// The case text becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentQuestion,
    ::testing::Values(ConsentCase{"required", true, 1, "", false, true, false},
                      ConsentCase{"not_required", true, 2, "", false, false, true},
                      ConsentCase{"unknown", true, 3, "", false, false, true},
                      ConsentCase{"required_but_recorded", true, 1, "3/1/2026 8:00:00 AM", false, false, false},
                      ConsentCase{"not_required_recorded", true, 2, "3/1/2026 8:00:00 AM", false, false, false},
                      ConsentCase{"offline", false, 1, "", false, false, false},
                      ConsentCase{"forced", true, 2, "", true, true, false},
                      ConsentCase{"forced_but_recorded", true, 3, "3/1/2026 8:00:00 AM", true, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LoadingSceneControllerTest, LosingTheConnectionWhileWaitingForTheReportGoesOn) {
    DataController::hasStarted = true;
    startGame();
    ASSERT_TRUE(runUntilStatus(Status::waitingALMAX));
    step(5);
    // Going offline ends the wait with the same outcome as starting offline: no question, and
    // GDPR_Ignored left false.
    device->setReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(runUntilScene("Earth", 1));
    EXPECT_FALSE(DataController::GDPR_Ignored);
}

TEST_F(LoadingSceneControllerTest, AReportThatNeverComesEndsTheWaitAfterTheTimeout) {
    DataController::hasStarted = true;
    startGame();
    step();
    // The controller exists only once the loading scene has been built, hence the step before. The
    // short timeout must be in place before the wait begins.
    current().controller->consentReportTimeout = 2;
    ASSERT_TRUE(runUntilStatus(Status::waitingALMAX));
    // The two steps bracket the 2 s timeout: still waiting after 58 frames, finished after 61.
    step(58);
    EXPECT_EQ(current().controller->currentStatus, Status::waitingALMAX);
    step(3);
    EXPECT_NE(current().controller->currentStatus, Status::waitingALMAX);
    EXPECT_TRUE(log.contains("No consent report from the ad network after 2 s"));
    ASSERT_TRUE(runUntilScene("Earth", 1));
    // A timeout counts neither as an ignored question nor as a consent, so both values stay as
    // they were.
    EXPECT_FALSE(DataController::GDPR_Ignored);
    EXPECT_EQ(std::string(DataController::GDPR_Consent_Done_At), "");
}

TEST_F(LoadingSceneControllerTest, AReportArrivingLateIsStillHonoured) {
    DataController::hasStarted = true;
    startGame();
    ASSERT_TRUE(runUntilStatus(Status::waitingALMAX));
    // The wait is well under way but its default timeout has not run out, so type 1 must still
    // lead to the question.
    step(90);
    DataController::GDPR_Required_Type = 1;
    ASSERT_TRUE(runUntilStatus(Status::processingGDPR, 1));
}

// Settings (or the warning panel) clear the consent and ask for "Loading": the
// first loading scene asks; a refusal is asked again at once by the second.
TEST_F(LoadingSceneControllerTest, ReRunningTheConsentFromTheGameAsksUntilConsentIsGiven) {
    inEarth();
    // inEarth passed with type 2, so the three values are put back to a question that is due and
    // unanswered.
    DataController::GDPR_Required_Type = 1;
    DataController::GDPR_Consent_Done_At = "";
    DataController::GDPR_Ignored = false;
    LoadingSceneController::LoadScene("Loading");
    // Loading is not the active scene at this point, so it is stored like an ordinary target and a
    // loading scene will load another one.
    EXPECT_EQ(storedTarget(), "Loading");
    step();
    ASSERT_EQ(sceneName(), "Loading");
    ASSERT_TRUE(runUntilStatus(Status::processingGDPR));
    // A refusal lets the sequence go on to its target, which is Loading once more.
    GDPRController::Instance->noFinalConsent();

    // The second loading scene follows, finds the name cleared and asks again.
    const size_t firstScenes = built.size();
    // Both scenes have the same name, so the number of built scenes shows when the second has
    // arrived. The loop gives up after 300 frames.
    for (int i = 0; i < 300 && built.size() == firstScenes; ++i) step();
    ASSERT_EQ(built.size(), firstScenes + 1);
    EXPECT_EQ(sceneName(), "Loading");
    // With no name left, the second loading scene goes to Earth once consent is given.
    EXPECT_EQ(storedTarget(), "");
    ASSERT_TRUE(runUntilStatus(Status::processingGDPR));
    GDPRController::Instance->consentReceived();
    ASSERT_TRUE(runUntilScene("Earth"));
}

// ---- The long-lived holder

TEST_F(LoadingSceneControllerTest, TheHolderWakesOnceAndOutlivesEverySceneChange) {
    DataController::GDPR_Required_Type = 2;
    startGame();
    step();
    // Kept as a plain pointer across the scene changes below, which works because the holder is
    // not destroyed with its scene.
    GameObject* holder = current().holder;
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(HolderProbe::awakeCount, 1);
    AppsFlyerController* appsFlyer = AppsFlyerController::Instance;
    FBController* social = FBController::Instance;
    ASSERT_NE(appsFlyer, nullptr);
    ASSERT_NE(social, nullptr);

    ASSERT_TRUE(runUntilScene("Earth"));
    LoadingSceneController::LoadScene("MoonColony");
    step();
    ASSERT_EQ(sceneName(), "Loading");
    // Each loading scene is built with a holder of its own. Switching the second one on would wake
    // its controllers again and compete with the first for the Instance pointers.
    EXPECT_FALSE(current().holder->activeSelf()) << "the second loading scene leaves its own holder off";
    ASSERT_TRUE(runUntilScene("LandingMoon"));

    // The lookup runs in LandingMoon and must return the very object from the first loading scene.
    EXPECT_EQ(scene().find("LongLivedHolder"), holder);
    EXPECT_EQ(HolderProbe::awakeCount, 1);
    EXPECT_EQ(AppsFlyerController::Instance, appsFlyer);
    EXPECT_EQ(FBController::Instance, social);
    int holders = 0;
    // find() gives back a single object, so duplicates are counted among the root objects instead.
    for (GameObject* root : scene().roots()) holders += root->name() == "LongLivedHolder" ? 1 : 0;
    EXPECT_EQ(holders, 1);
}

}  // namespace
