/*
 * Follows the game from its first frame through the loading scene and every later change of scene.
 * A test calls start() to build the driver and set the consent state, then steps frames and asks
 * for scene, labels and saved values. The consent tests cover an answer that is needed, already
 * recorded or skipped offline, and how each affects the load. The last two tests call LoadScene
 * directly and check the route taken and which objects survive it. The event journal is shared by
 * the whole process, so it is emptied around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/Stores.hpp"
#include "services/ALMAXController.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "services/GDPRController.hpp"
#include "startup/LoadingSceneController.hpp"

namespace {

// The real game from its first frame: the loading scene and what follows it,
// driven as the headless driver does, with the demo ad network reporting the
// consent state each test sets.
class LoadingSceneTest : public ::testing::Test {
protected:
    // The driver is not built here, because each test chooses its consent state through start().
    void SetUp() override {
        Log::setEchoToStderr(false);
        EventJournal::clear();
    }
    void TearDown() override {
        // The driver goes first, so that anything it sends while shutting down is still removed by
        // the clear that follows.
        driver.reset();
        EventJournal::clear();
        Log::setEchoToStderr(true);
    }

    // Has to come before run() and network(), which use the driver without checking that it
    // exists.
    void start(ConsentDialogState consent = ConsentDialogState::DoesNotApply) {
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.clock = "3/14/2026 9:30:00 AM";
        driver = std::make_unique<HeadlessDriver>(o);
        // The network started in the first frame and reports a moment later.
        network().setConsent(consent);
    }

    std::string run(const std::string& command) { return driver->execute(command); }
    DemoAdNetwork& network() { return *driver->session().adNetwork(); }

    // Frames run until the scene is `name` (at most `seconds` of game time); the frames it took.
    int framesUntilScene(const std::string& name, double seconds = 10) {
        // Counts 30 frames to a second, so a limit of 3 s allows 90 frames. The result is 0 if the
        // scene is already there and -1 if time runs out; callers that demand more than 0
        // therefore also insist that a change really took place.
        int frames = 0;
        while (run("scene") != name && frames < seconds * 30) {
            run("frames 1");
            ++frames;
        }
        return run("scene") == name ? frames : -1;
    }

    // "SINK NAME" of the events sent since the last call.
    std::vector<std::string> sent(const std::string& onlyNamed = "") {
        std::vector<std::string> out;
        // Taking the events empties the journal whatever the filter says: asking for one name also
        // drops the others, which a later call can no longer see.
        for (const auto& e : EventJournal::takeSinceLastCall()) {
            if (!onlyNamed.empty() && e["name"] != onlyNamed) continue;
            out.push_back(e["sink"].get<std::string>() + " " + e["name"].get<std::string>());
        }
        return out;
    }

    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(LoadingSceneTest, ANewGameStartsInTheLoadingSceneAndGoesOnToEarth) {
    start();
    EXPECT_EQ(run("scene"), "Loading");
    EXPECT_EQ(sent("ftue_flow"), (std::vector<std::string>{"AppsFlyerController ftue_flow", "FBController ftue_flow"}));
    // The loading screen is still hidden straight after the start; the single frame run below
    // brings it up.
    EXPECT_EQ(run("active loadingUI"), "false");

    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("active loadingUI"), "true");
    EXPECT_EQ(run("label loadingLabel"), "Loading ");
    int iconsShown = 0;
    // The driver answers in words, so each "true" counts as 1; the sum shows that one of the five
    // icons is lit, without fixing which.
    for (int i = 0; i < 5; ++i) iconsShown += run("active loadingIcon" + std::to_string(i)) == "true" ? 1 : 0;
    EXPECT_EQ(iconsShown, 1);

    // Eleven frames have now run, about 0.37 s: past one step of 0.2 s but short of a second,
    // hence a single dot.
    ASSERT_EQ(run("frames 10"), "ok");
    EXPECT_EQ(run("label loadingLabel"), "Loading .") << "a dot after more than 0.2 s";
    // Within the delay of 1 s nothing is loading yet.
    ASSERT_EQ(run("frames 18"), "ok");
    // 1 + 10 + 18 frames make 29, about 0.97 s, which is one frame short of the delay.
    EXPECT_EQ(run("label percentageLabel"), "0%");
    EXPECT_EQ(run("scene"), "Loading");

    const int frames = framesUntilScene("Earth", 3);
    ASSERT_GT(frames, 0);
    // The driver answers with an error, not "false", for an object that does not exist: the
    // consent screen went away with the loading scene.
    EXPECT_EQ(run("active GDPR_UI"), "error: no object named GDPR_UI");
    EXPECT_EQ(run("get GDPR_Ignored"), "True") << "consent not required and not given";
    EXPECT_EQ(Stores::plain().getText("loadingSceneName"), "");
    EXPECT_EQ(run("label levelLabel"), "1");
}

TEST_F(LoadingSceneTest, ARequiredConsentHoldsTheLoadAtNinetyPercentUntilAnswered) {
    start(ConsentDialogState::Applies);
    ASSERT_EQ(run("advance 4"), "ok");
    EXPECT_EQ(run("get GDPR_Required_Type"), "1");
    EXPECT_EQ(run("scene"), "Loading");
    EXPECT_EQ(run("active GDPR_UI"), "true");
    EXPECT_EQ(run("active loadingUI"), "false");
    EXPECT_EQ(run("label percentageLabel"), "90%");
    ASSERT_NE(GDPRController::Instance, nullptr);
    EXPECT_EQ(GDPRController::Instance->shownScreen(), 1);

    // A long further wait shows that no timeout lets the load through without an answer.
    ASSERT_EQ(run("advance 20"), "ok");
    EXPECT_EQ(run("scene"), "Loading") << "the target waits for the player's answer";

    // The load already stands at 90%, so one second is enough for the scene to change once the
    // answer is in.
    GDPRController::Instance->UI_1_Yes();
    ASSERT_GT(framesUntilScene("Earth", 1), 0);
    EXPECT_NE(run("get GDPR_Consent_Done_At"), "");
    EXPECT_EQ(run("get GDPR_Ignored"), "False");
    // The optional tells an answer of yes from no answer at all, which would be empty.
    EXPECT_EQ(network().hasUserConsent(), std::optional<bool>(true));
}

TEST_F(LoadingSceneTest, ARecordedConsentIsNotAskedAgain) {
    start(ConsentDialogState::Applies);
    // Set before any further frame runs, so the record is in place when the loading scene reaches
    // its consent step. Arriving in Earth with nobody answering shows that the question was left
    // out.
    ASSERT_EQ(run("set GDPR_Consent_Done_At 3/1/2026 8:00:00 AM"), "ok");
    ASSERT_GT(framesUntilScene("Earth", 4), 0);
    EXPECT_EQ(run("get GDPR_Ignored"), "False");
}

TEST_F(LoadingSceneTest, OfflineTheConsentStepsAreSkipped) {
    start(ConsentDialogState::Applies);
    driver->device().setReachability(NetworkReachability::NotReachable);
    ASSERT_GT(framesUntilScene("Earth", 4), 0);
    // Offline, the saved state shows neither an answer nor an ignored consent, although the
    // network reports that consent applies.
    EXPECT_EQ(run("get GDPR_Consent_Done_At"), "");
    EXPECT_EQ(run("get GDPR_Ignored"), "False");
}

TEST_F(LoadingSceneTest, EverySceneChangePassesThroughLoadingAndTheFirstArrivalIsPlayed) {
    start();
    ASSERT_GT(framesUntilScene("Earth"), 0);
    // Both addresses are kept just to be compared at the end; they show whether the same objects
    // lived through all the scene changes.
    AppsFlyerController* appsFlyer = AppsFlyerController::Instance;
    ALMAXController* ads = ALMAXController::Instance;
    ASSERT_NE(appsFlyer, nullptr);
    ASSERT_NE(ads, nullptr);
    // Drops the events of the start, so the checks below see what the scene changes send.
    sent();

    LoadingSceneController::LoadScene("MoonColony");
    // The flag and the events are there as soon as LoadScene returns, before a frame has run; the
    // scene itself changes in the next frame.
    EXPECT_EQ(run("get landedMoon"), "True");
    EXPECT_EQ(sent("objective_reached"),
              (std::vector<std::string>{"AppsFlyerController objective_reached", "FBController objective_reached"}));
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Loading");
    EXPECT_EQ(run("active loadingUI"), "false");
    // The request named MoonColony, but the first arrival goes by way of LandingMoon.
    ASSERT_GT(framesUntilScene("LandingMoon"), 0);
    EXPECT_TRUE(sent("ftue_flow").empty()) << "only a game not started yet sends step 0";

    // On to the colony once the rocket has landed, then back to the launch scene
    // through the colony's button, each time by way of the loading scene.
    ASSERT_EQ(run("advance 4"), "ok");
    ASSERT_EQ(run("click continueButtonOnClick"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Loading");
    ASSERT_GT(framesUntilScene("MoonColony"), 0);
    ASSERT_EQ(run("click backToEarnButtonOnClick"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Loading");
    ASSERT_GT(framesUntilScene("Earth"), 0);
    EXPECT_EQ(AppsFlyerController::Instance, appsFlyer) << "the long-lived holder carried it over";
    EXPECT_EQ(ALMAXController::Instance, ads);
}

TEST_F(LoadingSceneTest, ARequestForTheActiveSceneReloadsItWithoutTheLoadingScene) {
    start();
    ASSERT_GT(framesUntilScene("Earth"), 0);
    // A marker that the launch scene does not build itself: if it is gone afterwards, the scene
    // was really rebuilt and not just left running.
    driver->session().engine().scenes().activeScene().createObject("leftOver");
    ASSERT_EQ(run("active leftOver"), "true");
    LoadingSceneController::LoadScene("Earth");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("scene"), "Earth");
    EXPECT_EQ(run("active leftOver"), "error: no object named leftOver") << "a fresh launch scene";
    // No loading controller exists after the reload, and LoadScene did its work above without
    // needing one.
    EXPECT_EQ(LoadingSceneController::Instance, nullptr);
}

}  // namespace
