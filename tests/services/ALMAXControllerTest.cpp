/*
 * Tests the advert controller against a simulated network whose time the tests move on themselves:
 * start-up, loading, remote variables, rewards for watched videos, failures and the rules for
 * interstitials. A test first sets saved values and the network's answers, creates the controller
 * with holder() or started(), lets time pass and then reads saved flags, log lines and reported
 * events. Videos, interstitials and failed loads share isPlayingAd, isJustFinishedAd and
 * interstitialsTimer, so many tests look at what is left in them. The waits are worked out from a
 * load of 1 s, a video of 2 s and a retry 3 s after a failure, and have to change with those.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/UFO_RV.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "launch/UIController_GameOver.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/ui/Label.hpp"
#include "platform/engine/AssetFile.hpp"
#include "services/AdsFixture.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_AdFailure.hpp"
#include "support/CaseName.hpp"

namespace {

using Lines = std::vector<std::string>;

class ALMAXControllerTest : public AdsFixture {};

// ---- Start-up

TEST_F(ALMAXControllerTest, StartsTheNetworkWithTheBuildsKeyAndRecordsTheConsentState) {
    struct Case {
        ConsentDialogState state;
        int saved;
        const char* logged;
    } cases[] = {{ConsentDialogState::Applies, 1, "GDPR required = Applies"},
                 {ConsentDialogState::DoesNotApply, 2, "GDPR required = DoesNotApply"},
                 {ConsentDialogState::Unknown, 3, "GDPR required = Unknown"}};
    for (const Case& c : cases) {
        // The old engine must be gone before the new one is built. Assigning alone would build the
        // new one first and have both alive for a moment.
        engine.reset();
        engine = std::make_unique<Engine>(services);
        network().setConsent(c.state);
        // Starts from a value that is neither the expected 0 nor left over by chance, so the 0
        // after one step must have been written by the controller.
        DataController::GDPR_Required_Type = 2;
        log.clear();
        holder();
        // One frame is too short for the network to report, which makes the loading value 0
        // visible; after 0.2 s the report has arrived.
        step();
        EXPECT_EQ(DataController::GDPR_Required_Type.get(), 0) << "loading until the network reports";
        advance(0.2);
        EXPECT_EQ(DataController::GDPR_Required_Type.get(), c.saved);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.contains("ALMAXController log : OnSdkInitializedEvent"));
        EXPECT_EQ(network().sdkKey(), ALMAXController::BuildSettings::get().sdkKey);
    }
}

TEST_F(ALMAXControllerTest, LoadsOneAdOfEachKindOnceStarted) {
    ALMAXController& a = holder();
    // After half a second both loads have been asked for, but neither has had the 1 s it takes, so
    // nothing is ready until the next wait.
    advance(0.5);
    EXPECT_TRUE(log.contains("ALMAXController log : LoadInterstitial"));
    EXPECT_TRUE(log.contains("ALMAXController log : LoadRewardedAd"));
    EXPECT_FALSE(a.isRewardAdReady);
    advance(1.0);
    EXPECT_TRUE(a.isRewardAdReady);
    EXPECT_TRUE(a.isInterstitialAdReady);
    EXPECT_TRUE(network().isRewardedAdReady(ALMAXController::BuildSettings::get().rewardedAdUnitId));
    EXPECT_TRUE(network().isInterstitialReady(ALMAXController::BuildSettings::get().interstitialAdUnitId));
}

TEST_F(ALMAXControllerTest, TheBuildSettingsRejectMalformedKeysAndUnits) {
    const AssetFile real = AssetFile::load("ads.json");
    const auto s = ALMAXController::BuildSettings::fromAsset(real);
    EXPECT_EQ(s.sdkKey.size(), 86u);
    EXPECT_EQ(s.rewardedAdUnitId.size(), 16u);

    // Each row breaks one rule: a key one character short of 86, a key of the right length with a
    // character that is not allowed, a unit id with a capital letter, and a unit id one character
    // short of 16.
    struct Case {
        const char* key;
        std::string value;
    } cases[] = {{"sdkKey", std::string(85, 'a')},
                 {"sdkKey", std::string(85, 'a') + "!"},
                 {"interstitialAdUnitId", "000000000000000A"},
                 {"rewardedAdUnitId", "000000000000001"}};
    for (const Case& c : cases) {
        nlohmann::json doc = nlohmann::json::object();
        // The entries start out as the valid ones and just one is replaced, so the error must name
        // that key and no other.
        doc["sdkKey"] = s.sdkKey;
        doc["interstitialAdUnitId"] = s.interstitialAdUnitId;
        doc["rewardedAdUnitId"] = s.rewardedAdUnitId;
        doc["loadRetryDelay"] = 3;
        doc[c.key] = c.value;
        const AssetFile file = AssetFile::fromText("ads.json", doc.dump());
        try {
            ALMAXController::BuildSettings::fromAsset(file);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test too.
            ADD_FAILURE() << c.key << " " << c.value << " was accepted";
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("assets/ads.json: key '") + c.key + "'"), std::string::npos) << what;
            if (std::string(c.key) == "sdkKey") {
                // The message has to name the key but must not repeat its value, so that it does
                // not end up in a log.
                EXPECT_EQ(what.find(c.value), std::string::npos) << "key echoed";
            }
        }
    }
}

TEST_F(ALMAXControllerTest, TheShippedKeysAndIdsArePlaceholdersNobodyTakesForCredentials) {
    // The offline services need no real key: every key and id in the assets is a "demo-"
    // text or all zeros apart from a last digit that tells two units apart.
    auto zerosBut = [](const std::string& text, size_t last) {
        // With last = 1, "0001" passes because its first other character is at 3, which is not
        // before 4 - 1, and "0010" fails with 2. A text of zeros alone gives npos, which is larger
        // than any index. The size check comes first because the unsigned subtraction would wrap
        // round on a shorter text.
        return text.size() > last && text.find_first_not_of('0') >= text.size() - last;
    };
    const auto s = ALMAXController::BuildSettings::fromAsset(AssetFile::load("ads.json"));
    EXPECT_EQ(s.sdkKey.rfind("demo-", 0), 0u) << s.sdkKey;
    EXPECT_TRUE(zerosBut(s.interstitialAdUnitId, 1)) << s.interstitialAdUnitId;
    EXPECT_TRUE(zerosBut(s.rewardedAdUnitId, 1)) << s.rewardedAdUnitId;
    const AssetFile loading = AssetFile::load("loading.json");
    EXPECT_EQ(loading.text("longLivedHolder.appsFlyDevKey").rfind("demo-", 0), 0u);
    const std::string appleId = loading.text("longLivedHolder.appleAppID");
    EXPECT_EQ(appleId.rfind("id", 0), 0u);
    EXPECT_TRUE(zerosBut(appleId.substr(2), 0)) << appleId;
}

// ---- Remote variables

TEST_F(ALMAXControllerTest, RemoteVariablesArriveAfterTheFirstReadAndAreKeptFromThenOn) {
    network().setVariable("interstitial_shown", "1");
    network().setVariable("min_level_show_ad", "5");
    network().setVariable("interstitial_delay", "60");
    network().setVariable("experiment_group", "group_b");
    holder();
    advance(0.2);
    // Read right after the start: nothing has arrived yet.
    EXPECT_TRUE(log.contains("get_AB_TestVariables started : order = 1"));
    EXPECT_EQ(DataController::interstitial_shown.get(), "");
    // By 0.8 s after the start the values have arrived and a second read has taken them, which the
    // order = 2 in the log shows.
    advance(0.6);
    EXPECT_TRUE(log.contains("get_AB_TestVariables started : order = 2"));
    EXPECT_EQ(DataController::interstitial_shown.get(), "1");
    EXPECT_EQ(DataController::min_level_show_ad.get(), "5");
    EXPECT_EQ(DataController::interstitial_delay.get(), "60");
    EXPECT_EQ(DataController::experiment_group.get(), "group_b");
    EXPECT_TRUE(log.contains("experiment_group = group_b"));
    const auto all = events();
    // Each read reports the group to both sinks: the first one still with an empty text, the
    // second with the value that arrived.
    EXPECT_EQ(named(all, "af_experiment_group"),
              (Lines{"AppsFlyerController experiment_group=", "FBController experiment_group=",
                     "AppsFlyerController experiment_group=group_b", "FBController experiment_group=group_b"}));

    // A later update is not read: the saved texts stay.
    network().setVariable("interstitial_delay", "5");
    advance(0.1);
    EXPECT_EQ(DataController::interstitial_delay.get(), "60");
    EXPECT_TRUE(named(events(), "af_experiment_group").empty());
}

TEST_F(ALMAXControllerTest, AServerWithoutTheSwitchIsAskedAgainAtTheNextUpdate) {
    network().setVariable("min_level_show_ad", "5");
    holder();
    advance(1.0);
    // The level limit is saved although the switch is missing. Only a saved interstitial_shown
    // ends the reading, so the next update is still taken.
    EXPECT_EQ(DataController::interstitial_shown.get(), "");
    EXPECT_EQ(DataController::min_level_show_ad.get(), "5");
    network().setVariable("interstitial_shown", "1");
    advance(0.1);
    EXPECT_EQ(DataController::interstitial_shown.get(), "1");
}

// ---- Rewarded videos pay through their screen

struct RewardCase {
    RewardType type;
    const char* continuation;  // as the log names it
    // The text expected as cash_multiplier in the incent_reward event.
    const char* multiplier;
    std::function<void(GameObject&)> receiver;  // puts the receiving screen in the scene
};

class ALMAXRewardTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

template <class T>
std::function<void(GameObject&)> with() {
    // The lambda captures nothing, so it can sit in the parameter list, which is filled before any
    // engine or scene exists.
    return [](GameObject& o) { o.addComponent<T>(); };
}

TEST_P(ALMAXRewardTest, AWatchedVideoPaysThroughItsContinuationThenCleansUpAndReports) {
    const RewardCase& c = GetParam();
    // The screen has to be in the scene before the video ends, because the reward is paid through
    // whatever is registered at that moment.
    c.receiver(object("Screen"));
    ALMAXController& a = started();
    // The level and the silo content come back in the text of the reward event, while the cleared
    // flag and the timer of 12 make the later clean-up visible.
    DataController::level = 7;
    DataController::currentSilo = 123.5f;
    DataController::isJustFinishedAd = false;
    a.interstitialsTimer = 12;
    log.clear();

    EXPECT_TRUE(a.showRewardAd(c.type));
    EXPECT_EQ(a.currentRewardType, c.type);
    EXPECT_TRUE(DataController::isPlayingAd.get());
    // The video lasts 2 s; the rest gives its closing events time to arrive.
    advance(2.2);  // the video plays to its end

    const std::string name = rewardTypeName(c.type);
    const int paid = logIndex("ALMAXController log : giveReward : " + name + " -> " + c.continuation);
    const int cleaned = logIndex("ALMAXController log : postAdWatchCleanUps");
    // A negative index means that the line is not in the log. The payment has to come before the
    // clean-up.
    ASSERT_GE(paid, 0) << c.continuation;
    EXPECT_GT(cleaned, paid);
    EXPECT_FALSE(DataController::isPlayingAd.get());
    EXPECT_TRUE(DataController::isJustFinishedAd.get());
    EXPECT_EQ(a.interstitialsTimer, 0.0f);

    const auto all = events();
    EXPECT_EQ(named(all, "af_ad_view"), (Lines{"AppsFlyerController af_currency=USD af_adrev_ad_type=" + name,
                                               "FBController af_currency=USD af_adrev_ad_type=" + name}));
    const std::string incent =
        " player_level=7 fuel_silo_size=123.5 video_location=" + name + " cash_multiplier=" + c.multiplier;
    EXPECT_EQ(named(all, "incent_reward"), (Lines{"AppsFlyerController" + incent, "FBController" + incent}));

    // The next video loads after the hidden one, and the controller still counts one as loaded.
    EXPECT_TRUE(log.contains("ALMAXController log : OnRewardedAdDismissedEvent"));
    EXPECT_TRUE(a.isRewardAdReady);
}

// Several types share a screen but differ in the method that pays, which is why the log line is
// compared down to the method name. The multiplier is 2 for OfflineEarning, LevelUp and OutOfFuel,
// 1 for RefillFuel and 0 for the others.
INSTANTIATE_TEST_SUITE_P(
    EveryRewardType, ALMAXRewardTest,
    ::testing::Values(
        RewardCase{RewardType::OfflineEarning, "UIController.offlineEarningWatchAdContinue", "2", with<UIController>()},
        RewardCase{RewardType::LevelUp, "UIController_LevelUp.watchAdContinue", "2", with<UIController_LevelUp>()},
        RewardCase{RewardType::RefillFuel, "UIController.fuelUpWatchAdContinue", "1", with<UIController>()},
        RewardCase{RewardType::OutOfFuel, "UIController_GameOver.watchAdContinue", "2", with<UIController_GameOver>()},
        RewardCase{RewardType::SpecialFuel, "UIController_SpecialFuel.specialFuelRV_Continue", "0",
                   with<UIController_SpecialFuel>()},
        RewardCase{RewardType::SiloUpgrade, "UIController_Upgrade.siloAd_Continue", "0", with<UIController_Upgrade>()},
        RewardCase{RewardType::SpeedUpgrade, "UIController_Upgrade.speedAd_Continue", "0", with<UIController_Upgrade>()},
        RewardCase{RewardType::OfflineEarnUpgrade, "UIController_Upgrade.offlineEarnAd_Continue", "0",
                   with<UIController_Upgrade>()},
        RewardCase{RewardType::RandomUFORV, "UFO_RV.ufoRV_Continue", "0", with<UFO_RV>()},
        RewardCase{RewardType::TT_RV_x5, "UIController_TimeTravel.RVx5_Continue", "0", with<UIController_TimeTravel>()},
        RewardCase{RewardType::TT_RV_x10, "UIController_TimeTravel.RVx10_Continue", "0",
                   with<UIController_TimeTravel>()},
        RewardCase{RewardType::TT_RV_x40_1, "UIController_TimeTravel.RVx40_1_Continue", "0",
                   with<UIController_TimeTravel>()},
        RewardCase{RewardType::TT_RV_x40_2, "UIController_TimeTravel.RVx40_2_Continue", "0",
                   with<UIController_TimeTravel>()}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return rewardTypeName(info.param.type); });

TEST_F(ALMAXControllerTest, TheRefillVideoRunsTheMainScreensRealContinuation) {
    GameObject& screens = object("Screens");
    UIController& ui = screens.addComponent<UIController>();
    GameObject& inGame = object("inGameUI");
    // Switched off first, so that finding it active afterwards proves the continuation ran and not
    // just that its name was logged.
    inGame.setActive(false);
    ui.inGameUI = &inGame;
    ALMAXController& a = started();
    a.showRewardAd(RewardType::RefillFuel);
    advance(2.2);
    EXPECT_TRUE(inGame.activeSelf());  // showInGameUI
    EXPECT_FALSE(DataController::isPlayingAd.get());
}

TEST_F(ALMAXControllerTest, AScreenThatIsGoneIsNotPaidNorReportedButTheVideoStillCleansUp) {
    // No screen is added to the scene, so there is nobody to pay.
    ALMAXController& a = started();
    a.showRewardAd(RewardType::LevelUp);
    advance(2.2);
    EXPECT_TRUE(log.contains("ALMAXController log : giveReward : nothing is registered to pay LevelUp"));
    EXPECT_TRUE(log.contains("ALMAXController log : postAdWatchCleanUps"));
    EXPECT_FALSE(DataController::isPlayingAd.get());
    const auto all = events();
    // The view is still reported once to each sink, since the video was watched; only the reward
    // event is left out.
    EXPECT_EQ(named(all, "af_ad_view").size(), 2u);
    EXPECT_TRUE(named(all, "incent_reward").empty());
}

TEST_F(ALMAXControllerTest, AClosedVideoPaysNothingAndLeavesTheAdvertPlaying) {
    object("Screen").addComponent<UIController_LevelUp>();
    ALMAXController& a = started();
    a.showRewardAd(RewardType::LevelUp);
    // Half a second is well before the end at 2 s, so closing the video now must not earn the
    // reward.
    advance(0.5);
    ASSERT_TRUE(network().closeVideo());
    // Cleared after the close and before time goes on, so the lines checked below can come only
    // from the dismissal.
    log.clear();
    advance(0.1);
    EXPECT_TRUE(log.contains("ALMAXController log : OnRewardedAdDismissedEvent"));
    EXPECT_TRUE(log.contains("ALMAXController log : LoadRewardedAd"));
    EXPECT_FALSE(log.contains("giveReward"));
    EXPECT_FALSE(log.contains("postAdWatchCleanUps"));
    // The flag is taken back by the clean-up, and a closed video does not run it.
    EXPECT_TRUE(DataController::isPlayingAd.get());
    EXPECT_TRUE(named(events(), "incent_reward").empty());
}

TEST_F(ALMAXControllerTest, ATapOnTheVideoReportsAClickForTheRewardAskedFor) {
    ALMAXController& a = started();
    a.showRewardAd(RewardType::SpeedUpgrade);
    advance(0.2);
    ASSERT_TRUE(network().clickVideo());
    // The click is reported once time moves on, and it carries the type that showRewardAd was
    // given.
    advance(0.1);
    EXPECT_EQ(named(events(), "af_ad_click"),
              (Lines{"AppsFlyerController af_currency=USD af_adrev_ad_type=SpeedUpgrade",
                     "FBController af_currency=USD af_adrev_ad_type=SpeedUpgrade"}));
}

// ---- A video that cannot play

class ALMAXFailureTest : public AdsFixture {
protected:
    // The launch scene's main UI with its failure dialog.
    void launchScreens() {
        GameObject& screens = object("Screens");
        screens.addComponent<UIController>();
        GameObject& dialog = object("adFailureUI");
        // The scene's object owns the component; failure is only a pointer to it and is valid as
        // long as that scene lives. The dialog's component sits on the very object that it shows
        // and hides.
        failure = &dialog.addComponent<UIController_AdFailure>();
        failure->adFailureUI = &dialog;
        failure->errorDetails = &object("errorDetails").addComponent<Label>();
    }
    void watchedOneThenNoFill();
    UIController_AdFailure* failure = nullptr;
};

// A video has been watched (so the video buttons are offered) and the network
// has stopped filling: the reload after it fails while nobody waits for a video.
void ALMAXFailureTest::watchedOneThenNoFill() {
    launchScreens();
    ALMAXController& a = started();
    ASSERT_TRUE(a.showRewardAd(RewardType::LevelUp));
    // Filling is switched off after the video has started, so this one still plays to its end and
    // the reload is the first to fail.
    network().setFill(false);
    advance(3.5);  // paid at 2 s, the reload fails 1 s after it
    ASSERT_TRUE(log.contains("ALMAXController log : OnRewardedAdFailedEvent"));
    EXPECT_FALSE(failure->adFailureUI->activeSelf());
    EXPECT_FALSE(DataController::isPlayingAd.get());
    // The controller still counts a video as ready although the network has none, so a request is
    // possible and has to wait.
    EXPECT_TRUE(a.isRewardAdReady);
}

TEST_F(ALMAXFailureTest, AVideoAskedForWhileNoneIsLoadedFailsAtTheNextFailedLoad) {
    watchedOneThenNoFill();
    ALMAXController& a = *ads;
    // Drops the events of the first video, so the check for af_ad_view sees only the new request.
    events();
    // False means that nothing started to play. The request is still remembered, and isPlayingAd
    // is already set while it waits.
    EXPECT_FALSE(a.showRewardAd(RewardType::OutOfFuel));
    EXPECT_TRUE(DataController::isPlayingAd.get());
    EXPECT_FALSE(network().isShowing());
    EXPECT_TRUE(named(events(), "af_ad_view").empty());
    // The failure was at 3 s and the test stands at 3.5 s. The retry starts at 6 s and fails at 7
    // s, so 2.5 s more end just before its result and the next 1.5 s go past it.
    advance(2.5);
    EXPECT_FALSE(failure->adFailureUI->activeSelf());  // no message while it waits

    advance(1.5);  // the retry, 3 s after the failure, fails again once its load has taken its 1 s
    EXPECT_TRUE(failure->adFailureUI->activeSelf());
    EXPECT_EQ(failure->errorDetails->text, "Error Code : 204\nMessage : Rewarded ad failed to load");
    EXPECT_FALSE(DataController::isPlayingAd.get());
    EXPECT_TRUE(log.contains("ALMAXController log : handleError"));
}

TEST_F(ALMAXFailureTest, AnInterstitialFailingFirstInTheSameCycleDoesNotSwallowTheVideosFailure) {
    launchScreens();
    network().setFill(false);  // both first loads fail, the interstitial's first, in the same frame
    ALMAXController& a = started();
    log.clear();
    EXPECT_FALSE(a.showRewardAd(RewardType::OutOfFuel));
    EXPECT_TRUE(DataController::isPlayingAd.get());
    // A cycle is a 3 s wait and a 1 s load, so 4.5 s include the next pair of failures.
    advance(4.5);  // the next cycle: both reloads fail again
    // The order matters: the interstitial's failure runs the clean-up and clears isPlayingAd
    // first, and the video's failure right after it must still know that a player is waiting.
    ASSERT_LT(logIndex("OnInterstitialFailedEvent"), logIndex("OnRewardedAdFailedEvent"));
    EXPECT_TRUE(failure->adFailureUI->activeSelf());
    EXPECT_EQ(failure->errorDetails->text, "Error Code : 204\nMessage : Rewarded ad failed to load");
    EXPECT_FALSE(DataController::isPlayingAd.get());

    // Nobody waits any more: the next failures clean up quietly.
    failure->adFailureUI->setActive(false);
    advance(4.5);
    EXPECT_FALSE(failure->adFailureUI->activeSelf());
    EXPECT_FALSE(DataController::isPlayingAd.get());
}

TEST_F(ALMAXFailureTest, WhenTheRetryLoadsNothingShowsAndThePlayerAsksAgain) {
    watchedOneThenNoFill();
    ALMAXController& a = *ads;
    a.showRewardAd(RewardType::OutOfFuel);
    // Filling works again before the retry comes, so that load succeeds and there is no failure to
    // tell the player about.
    network().setFill(true);
    advance(4.0);
    EXPECT_TRUE(network().isRewardedAdReady(ALMAXController::BuildSettings::get().rewardedAdUnitId));
    EXPECT_FALSE(failure->adFailureUI->activeSelf());
    EXPECT_FALSE(network().isShowing());
    // A loaded video does not start by itself. The earlier request leaves the flag set, and the
    // next request must play in spite of it.
    EXPECT_TRUE(DataController::isPlayingAd.get());
    EXPECT_TRUE(a.showRewardAd(RewardType::OutOfFuel));
}

TEST_F(ALMAXFailureTest, RetriesGoOnEveryThreeSecondsWhileLoadsFail) {
    // Without a load time the retries follow each other by the 3 s wait alone, and the settings
    // have to reach the network before the controller starts.
    settings.loadDelay = 0;  // each load fails at the next frame
    network().configure(settings);
    network().setFill(false);
    started();
    log.clear();
    advance(10);
    int rewardedRetries = 0;
    for (const auto& line : log.lines()) rewardedRetries += line == "ALMAXController log : LoadRewardedAd";
    // In 10 s the waits end at about 3, 6 and 9 s. The first load is not counted because the log
    // was cleared after it.
    EXPECT_EQ(rewardedRetries, 3);
}

// ---- Interstitials

struct InterstitialCase {
    // The three remote values are kept as texts, just as they are saved, so blanks, signs and
    // unreadable input can be tried.
    const char* shown;
    const char* minLevel;
    const char* delay;
    int level;
    double playSeconds;
    // The timer needs the switch at "1" and a readable level limit that the player has reached.
    // The delay plays no part in it, so an empty or unreadable one still lets the timer run.
    bool timerRuns;
    bool showsAtTheEnd;
};

class ALMAXInterstitialTest : public AdsFixture, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(ALMAXInterstitialTest, FollowTheRemoteRulesAndThePlayTimer) {
    const InterstitialCase& c = GetParam();
    // Saved already: the remote variables are not read again.
    DataController::interstitial_shown = std::string(c.shown);
    DataController::min_level_show_ad = std::string(c.minLevel);
    DataController::interstitial_delay = std::string(c.delay);
    DataController::level = c.level;
    ALMAXController& a = started();
    // Confirms that starting the controller has not replaced the prepared value.
    EXPECT_EQ(DataController::interstitial_shown.get(), c.shown);
    // Time has already passed while starting, so the timer is set back to make it comparable with
    // playSeconds.
    a.interstitialsTimer = 0;
    advance(c.playSeconds);
    if (c.timerRuns) {
        // The timer adds up frame times, so a small difference is allowed.
        EXPECT_NEAR(a.interstitialsTimer, c.playSeconds, 0.05);
    } else {
        EXPECT_EQ(a.interstitialsTimer, 0.0f);
    }

    a.showInterstitialAd();
    // Showing the advert and marking it as playing must go together: a refused request leaves the
    // flag false.
    EXPECT_EQ(network().isShowing(), c.showsAtTheEnd);
    EXPECT_EQ(DataController::isPlayingAd.get(), c.showsAtTheEnd);
}

// The rows sit on both sides of each limit: level 4 is too low for 5 while 5 itself is enough, and
// 59 s are too short for a delay of 60 while 61 s are enough. Blanks and a plus sign around a
// number are accepted.
INSTANTIATE_TEST_SUITE_P(RemoteRules, ALMAXInterstitialTest,
                         ::testing::Values(InterstitialCase{"1", "5", "60", 4, 61, false, false},
                                           InterstitialCase{"1", "5", "60", 5, 59, true, false},
                                           InterstitialCase{"1", "5", "60", 5, 61, true, true},
                                           InterstitialCase{"1", " +5 ", "\t60 ", 9, 61, true, true},
                                           InterstitialCase{"0", "5", "60", 9, 61, false, false},
                                           InterstitialCase{"", "", "", 9, 61, false, false},
                                           InterstitialCase{"1", "", "60", 9, 61, false, false},
                                           InterstitialCase{"1", "5", "", 9, 61, true, false},
                                           InterstitialCase{"1", "5", "abc", 9, 61, true, false}),
                         [](const auto& info) {
                             const InterstitialCase& c = info.param;
                             return caseName(std::string("shown ") + c.shown + " minLevel " + c.minLevel + " delay " +
                                             c.delay + " level " + std::to_string(c.level) + " after " +
                                             std::to_string(static_cast<int>(c.playSeconds)) + "s");
                         });

TEST_F(ALMAXControllerTest, AnUnreadableDelayIsLoggedOnEveryRequestAndNothingShows) {
    DataController::interstitial_shown = std::string("1");
    DataController::min_level_show_ad = std::string("five");
    DataController::interstitial_delay = std::string("abc");
    DataController::level = 9;
    ALMAXController& a = started();
    // No advert has been asked for yet: the check that lets the timer run already reads the level
    // limit and fails on "five".
    EXPECT_TRUE(log.contains("canShowInterstitialAd Error : Input string was not in a correct format."));
    EXPECT_EQ(a.interstitialsTimer, 0.0f);
    // Now the limit is readable and only the delay is not. No frame passes between clearing the
    // log and counting, so the two lines come from the two requests alone.
    DataController::min_level_show_ad = std::string("1");
    log.clear();
    a.showInterstitialAd();
    a.showInterstitialAd();
    int errors = 0;
    for (const auto& line : log.lines()) errors += line.rfind("canShowInterstitialAd Error : ", 0) == 0;
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(network().isShowing());
}

TEST_F(ALMAXControllerTest, AnyAdvertSetsThePlayTimerBack) {
    DataController::interstitial_shown = std::string("1");
    DataController::min_level_show_ad = std::string("1");
    DataController::interstitial_delay = std::string("10");
    ALMAXController& a = started();
    // Just past the delay of 10 s, so the request is granted.
    advance(10.5);
    a.showInterstitialAd();
    ASSERT_TRUE(network().isShowing());
    advance(1.2);  // the interstitial ends
    EXPECT_FALSE(network().isShowing());
    EXPECT_LT(a.interstitialsTimer, 0.5f);
    EXPECT_FALSE(DataController::isPlayingAd.get());
    EXPECT_TRUE(log.contains("ALMAXController log : OnInterstitialDismissedEvent"));
    a.showInterstitialAd();  // too soon now
    EXPECT_FALSE(network().isShowing());

    // Five seconds let the timer grow clearly above 0.5 again, so the low value after the video
    // must come from a new reset.
    advance(5);
    a.showRewardAd(RewardType::SiloUpgrade);
    advance(2.2);
    EXPECT_LT(a.interstitialsTimer, 0.5f);
}

TEST_F(ALMAXControllerTest, WhileInterstitialLoadsFailTheCleanUpRunsAtEachFailure) {
    network().setFill(false);
    DataController::interstitial_shown = std::string("1");
    DataController::min_level_show_ad = std::string("1");
    DataController::interstitial_delay = std::string("1");
    ALMAXController& a = started();
    // Failures 1.1 s after the start and 4 s after each other (a 3 s wait, then a 1 s load).
    advance(2.5);
    // The timer has been counting since the first failure set it back, so it is now well above 2,
    // and the second failure is still to come.
    EXPECT_GT(a.interstitialsTimer, 2.0f);
    // Both flags are set to the opposite of what the clean-up leaves, so the checks below can pass
    // only if it ran again.
    DataController::isJustFinishedAd = false;
    DataController::isPlayingAd = true;
    advance(1.3);
    EXPECT_LT(a.interstitialsTimer, 0.5f);
    EXPECT_TRUE(DataController::isJustFinishedAd.get());
    EXPECT_FALSE(DataController::isPlayingAd.get());
    // With 100 s against a delay of 1 the rules allow an advert, so only the lack of a loaded one
    // can stop it.
    a.interstitialsTimer = 100;
    a.showInterstitialAd();
    EXPECT_FALSE(network().isShowing());
}

// ---- Parsing

TEST(ALMAXParseTest, RemoteNumbersAreDecimalIntegersWithBlanksAndASign) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied. Leading zeros do not mean octal: "007" is 7.
    struct Case {
        const char* text;
        int value;
    } good[] = {{"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-3", -3}, {"\t\n12\r", 12}, {"2147483647", 2147483647},
                {"-2147483648", -2147483647 - 1}, {"007", 7}};
    for (const Case& c : good) EXPECT_EQ(ALMAXController::parseInteger(c.text), c.value) << c.text;
    // Blanks may stand around a number but not inside it, a sign needs digits after it, and
    // fractions, exponents and hexadecimal are refused.
    for (const char* bad : {"", " ", "abc", "4 2", "1.5", "+", "--1", "1e3", "0x10"}) {
        EXPECT_THROW(ALMAXController::parseInteger(bad), std::invalid_argument) << bad;
    }
    // One step past each end of the int range, and one number too large even for 64 bits. Neither
    // exception type derives from the other, so the two kinds of error stay distinguishable.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"}) {
        EXPECT_THROW(ALMAXController::parseInteger(big), std::out_of_range) << big;
    }
}

}  // namespace
