/*
 * Drives the demo ad network on a real engine, from SDK start through loading and showing to the
 * callbacks a game would receive. The calls have an order: configure and set the listener, give
 * the key, initialize, load, then show. Delays and videos advance with engine->step, so a test
 * asks for something, steps enough frames and compares the recorded callbacks in order. The last
 * test needs no engine and checks how the settings are read from ads.json.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/engine/AssetFile.hpp"

namespace {

constexpr const char* kUnit = "0123456789abcdef";
// Seconds per frame, so a 0.5 s delay is 5 frames and a 1 s load is 10. Tests step at least one
// frame further, because repeated sums of 0.1f need not land exactly on the delay.
constexpr float kFrame = 0.1f;

// A real engine with the demo network started on it; the listener writes down
// every answer as "callback unit [code|reward]", in order.
class DemoAdNetworkTest : public ::testing::Test {
protected:
    DemoAdNetworkTest() {
        Log::setEchoToStderr(false);
        engine = std::make_unique<Engine>();
        engine->scenes().registerScene("A", [](Scene& s) { s.createObject("inA"); });
        engine->scenes().registerScene("B", [](Scene& s) { s.createObject("inB"); });
        engine->scenes().loadScene("A");
        // The loaded scene needs a step before the tests rely on it as the active one.
        step(1);
        settings.initDelay = 0.5f;
        settings.loadDelay = 1.0f;
        settings.variablesDelay = 0.5f;
        // With no random failures every load is answered with an ad; tests that want failures
        // change settings and call configure again.
        settings.failRate = 0;
        settings.noFillErrorCode = 204;
        settings.displayErrorCode = -23;
        settings.consentDialogState = ConsentDialogState::Applies;
        settings.rewardedSeconds = 3;
        settings.interstitialSeconds = 2;
        settings.rewardLabel = "coins";
        settings.rewardAmount = 5;
        net().configure(settings);
        wire();
    }
    // The engine goes first, while the network and the callbacks still exist. Left to member
    // order, network_ would be destroyed before the engine, as it is declared after it.
    ~DemoAdNetworkTest() override {
        engine.reset();
        net().clearListener(&callbacks);
        Log::setEchoToStderr(true);
    }

    DemoAdNetwork& net() { return network_; }
    void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine->step(dt);
    }
    Scene& scene() { return engine->scenes().activeScene(); }

    void wire() {
        // The returned callback keeps the bare pointer what, so the argument must outlive it; the
        // string literals passed below do.
        auto unit = [this](const char* what) {
            return [this, what](const std::string& u) { heard.push_back(std::string(what) + " " + u); };
        };
        auto coded = [this](const char* what) {
            return [this, what](const std::string& u, int code) {
                heard.push_back(std::string(what) + " " + u + " " + std::to_string(code));
            };
        };
        callbacks.sdkInitialized = [this](const AdMediation::SdkConfiguration& c) {
            heard.push_back("initialized " + std::string(AdMediation::consentDialogStateName(c.consentDialogState)));
        };
        callbacks.variablesUpdated = [this] { heard.push_back("variables"); };
        callbacks.interstitialLoaded = unit("interstitialLoaded");
        callbacks.interstitialLoadFailed = coded("interstitialLoadFailed");
        callbacks.interstitialFailedToDisplay = coded("interstitialFailedToDisplay");
        callbacks.interstitialHidden = unit("interstitialHidden");
        callbacks.rewardedLoaded = unit("rewardedLoaded");
        callbacks.rewardedLoadFailed = coded("rewardedLoadFailed");
        callbacks.rewardedFailedToDisplay = coded("rewardedFailedToDisplay");
        callbacks.rewardedDisplayed = unit("rewardedDisplayed");
        callbacks.rewardedClicked = unit("rewardedClicked");
        callbacks.rewardedHidden = unit("rewardedHidden");
        callbacks.rewardedReceivedReward = [this](const std::string& u, const AdMediation::Reward& r) {
            heard.push_back("reward " + u + " " + r.label + " " + std::to_string(r.amount));
        };
        // The listener is registered by address, and the destructor hands the same address to
        // clearListener, so callbacks has to stay in place for the whole test.
        net().setListener(&callbacks);
    }

    // Leaves a started network and an empty record. Six frames are 0.6 s, past the 0.5 s start
    // delay. It may be called again in a test, which starts the network anew. A failed ASSERT here
    // leaves this helper but not the test that called it.
    void started() {
        net().setSdkKey("demo-key");
        net().initializeSdk();
        step(6);
        ASSERT_TRUE(net().isInitialized());
        heard.clear();
    }
    void rewardedLoaded() {
        started();
        net().loadRewardedAd(kUnit);
        // Eleven frames are 1.1 s, just past the 1 s load delay.
        step(11);
        ASSERT_TRUE(net().isRewardedAdReady(kUnit));
        heard.clear();
    }

    // Looks in the active scene on each call, so it gives null once the ad screen is gone and
    // finds the screen again after a scene change.
    GameObject* screenObject() { return scene().find(DemoAdNetwork::screenName); }
    Button* buttonNamed(const char* name) {
        GameObject* o = scene().find(name);
        return o ? o->getComponent<Button>() : nullptr;
    }

    LogCapture log;
    std::unique_ptr<Engine> engine;
    DemoAdNetwork network_;
    DemoAdNetwork::Settings settings;
    AdMediation::Callbacks callbacks;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(DemoAdNetworkTest, StartsAfterItsDelayAndReportsTheConsentStateSetAtThatMoment) {
    net().setSdkKey("demo-key");
    net().initializeSdk();
    step(4);  // 0.4 s
    EXPECT_FALSE(net().isInitialized());
    EXPECT_TRUE(heard.empty());
    net().setConsent(ConsentDialogState::DoesNotApply);  // still starting: the report follows the switch
    step(2);
    EXPECT_TRUE(net().isInitialized());
    EXPECT_EQ(heard, (Heard{"initialized DoesNotApply"}));
    EXPECT_EQ(net().sdkKey(), "demo-key");
}

TEST_F(DemoAdNetworkTest, DoesNotStartWithoutAKeyOrLoadBeforeItHasStarted) {
    EXPECT_THROW(net().initializeSdk(), std::invalid_argument);
    net().setSdkKey("demo-key");
    // A key alone is not enough: initializeSdk has not succeeded yet, so a load is a misuse by the
    // caller and throws instead of answering through a callback.
    EXPECT_THROW(net().loadRewardedAd(kUnit), std::logic_error);
}

TEST_F(DemoAdNetworkTest, LoadsAfterTheDelayForTheUnitAskedFor) {
    started();
    net().loadRewardedAd(kUnit);
    net().loadInterstitial("fedcba9876543210");
    // Both loads run side by side. At 0.9 s neither delay is over, and at 1.1 s both are, with the
    // answers in the order of the requests.
    step(9);
    EXPECT_FALSE(net().isRewardedAdReady(kUnit));
    step(2);
    EXPECT_TRUE(net().isRewardedAdReady(kUnit));
    // Readiness belongs to a format and a unit together, so the interstitial's unit is not ready
    // as a rewarded ad.
    EXPECT_FALSE(net().isRewardedAdReady("fedcba9876543210"));
    EXPECT_TRUE(net().isInterstitialReady("fedcba9876543210"));
    EXPECT_EQ(heard, (Heard{"rewardedLoaded 0123456789abcdef", "interstitialLoaded fedcba9876543210"}));
}

TEST_F(DemoAdNetworkTest, WithoutFillOrAtAFullFailRateEveryLoadFailsWithTheNoFillCode) {
    struct Case {
        // The two cases reach the same failure by different routes: no fill with a rate of 0, and
        // fill with a rate of 1.
        bool fill;
        double failRate;
    } cases[] = {{false, 0.0}, {true, 1.0}};
    for (const Case& c : cases) {
        settings.failRate = c.failRate;
        net().configure(settings);
        net().setFill(c.fill);
        // Starting again also empties the record, so the second case counts its own three failures
        // and not six.
        started();
        for (int attempt = 0; attempt < 3; ++attempt) {
            net().loadRewardedAd(kUnit);
            step(11);
        }
        EXPECT_FALSE(net().isRewardedAdReady(kUnit));
        EXPECT_EQ(heard, (Heard(3, "rewardedLoadFailed 0123456789abcdef 204"))) << c.fill << " " << c.failRate;
    }
}

TEST_F(DemoAdNetworkTest, APartialFailRateRepeatsWithTheSameSeed) {
    settings.failRate = 0.5;
    net().configure(settings);
    auto outcomes = [&] {
        // Seeding before each run puts the shared generator back to the same point, so the 24
        // draws of both runs can be compared one by one.
        Random::seed(42);
        started();
        std::string seen;
        for (int attempt = 0; attempt < 24; ++attempt) {
            net().loadInterstitial(kUnit);
            step(11);
            seen += net().isInterstitialReady(kUnit) ? 'L' : 'F';
        }
        return seen;
    };
    const std::string first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Two equal runs would also come from a rate treated as all or nothing, so both outcomes must
    // occur.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(DemoAdNetworkTest, ARewardedVideoCountsDownAndPaysWhenItEnds) {
    rewardedLoaded();
    net().showRewardedAd(kUnit);
    EXPECT_TRUE(net().isShowingRewarded());
    EXPECT_FALSE(net().isRewardedAdReady(kUnit));  // a shown ad is used up
    GameObject* screen = screenObject();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getComponent<Canvas>(), nullptr);
    EXPECT_EQ(screen->getComponent<Canvas>()->sortOrder, 1000);
    Label* countdown = scene().find(DemoAdNetwork::countdownLabelName)->getComponent<Label>();
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    step(1);
    EXPECT_EQ(heard, (Heard{"rewardedDisplayed 0123456789abcdef"}));
    step(10);  // 1.1 s
    // The label rounds the remaining time up: after 1.1 s, 3 - 1.1 leaves 1.9 s, shown as 2.
    EXPECT_EQ(countdown->text, "Reward in 2 s");
    step(18);  // 2.9 s: one frame to go
    EXPECT_TRUE(net().isShowing());
    EXPECT_EQ(heard.size(), 1u);
    step(3);
    EXPECT_FALSE(net().isShowing());
    EXPECT_EQ(screenObject(), nullptr);
    // The reward has to come before the hidden callback, so a game that resumes on hidden already
    // knows whether it was paid.
    EXPECT_EQ(heard, (Heard{"rewardedDisplayed 0123456789abcdef", "reward 0123456789abcdef coins 5",
                            "rewardedHidden 0123456789abcdef"}));
}

TEST_F(DemoAdNetworkTest, TheCloseButtonDismissesWithoutPayingAndTheAdvertCanBeTapped) {
    rewardedLoaded();
    net().showRewardedAd(kUnit);
    step(1);
    Button* learnMore = buttonNamed(DemoAdNetwork::learnMoreButtonName);
    ASSERT_NE(learnMore, nullptr);
    // Tapping the advert reports a click but leaves the video running, so the close button can
    // still be found a frame later.
    EXPECT_TRUE(learnMore->press());
    step(1);
    Button* close = buttonNamed(DemoAdNetwork::closeButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->press());
    EXPECT_FALSE(net().isShowing());
    // Four seconds run past the 3 s video, so a countdown that survived the close would show up as
    // a late reward or a second hidden callback.
    step(40);
    EXPECT_EQ(screenObject(), nullptr);
    EXPECT_EQ(heard, (Heard{"rewardedDisplayed 0123456789abcdef", "rewardedClicked 0123456789abcdef",
                            "rewardedHidden 0123456789abcdef"}));
    // With no video on screen these report false and add no callback.
    EXPECT_FALSE(net().closeVideo());
    EXPECT_FALSE(net().finishVideo());
}

TEST_F(DemoAdNetworkTest, AnInterstitialEndsOrIsClosedWithoutAReward) {
    started();
    net().loadInterstitial(kUnit);
    step(11);
    net().showInterstitial(kUnit);
    EXPECT_TRUE(net().isShowing());
    EXPECT_FALSE(net().isShowingRewarded());
    EXPECT_EQ(buttonNamed(DemoAdNetwork::learnMoreButtonName), nullptr);
    EXPECT_FALSE(net().clickVideo());
    // 2.3 s, past the 2 s length of an interstitial. The record has no entry for the display
    // itself, as the fixture sets no callback for it.
    step(23);
    EXPECT_FALSE(net().isShowing());
    EXPECT_EQ(heard, (Heard{"interstitialLoaded 0123456789abcdef", "interstitialHidden 0123456789abcdef"}));
}

TEST_F(DemoAdNetworkTest, ShowingWhatIsNotLoadedOrOverAnotherAdFailsToDisplay) {
    started();
    net().showRewardedAd(kUnit);
    step(1);
    // A refused show carries displayErrorCode from the settings, while a failed load carries
    // noFillErrorCode.
    EXPECT_EQ(heard, (Heard{"rewardedFailedToDisplay 0123456789abcdef -23"}));
    EXPECT_EQ(screenObject(), nullptr);

    heard.clear();
    net().loadRewardedAd(kUnit);
    net().loadInterstitial(kUnit);
    step(11);
    net().showRewardedAd(kUnit);
    // The unit is loaded, so the rewarded video already on screen is the reason for this refusal.
    net().showInterstitial(kUnit);
    step(1);
    EXPECT_TRUE(net().isShowingRewarded());
    EXPECT_TRUE(net().isInterstitialReady(kUnit));  // not used up by the refused show
    EXPECT_EQ(heard.back(), "interstitialFailedToDisplay 0123456789abcdef -23");
}

TEST_F(DemoAdNetworkTest, TheVideoStaysOnScreenAcrossASceneChange) {
    rewardedLoaded();
    net().showRewardedAd(kUnit);
    engine->scenes().loadScene("B");
    step(1);
    ASSERT_EQ(engine->scenes().activeSceneName(), "B");
    // The screen is looked up afresh because the active scene is now B; an ad tied to scene A
    // would not be found.
    EXPECT_NE(screenObject(), nullptr);
    EXPECT_TRUE(net().isShowing());
    // With the frame above this makes 3.2 s since the show, so the 3 s countdown has to go on
    // across the change.
    step(31);
    EXPECT_FALSE(net().isShowing());
    EXPECT_EQ(heard.back(), "rewardedHidden 0123456789abcdef");
}

TEST_F(DemoAdNetworkTest, RemoteVariablesAreServedOnceFetched) {
    settings.variables = {{"interstitial_shown", "1"}};
    net().configure(settings);
    started();
    // The value is already in the settings, yet the caller's default is returned until
    // loadVariables has been answered.
    EXPECT_EQ(net().getVariable("interstitial_shown", "none"), "none");
    net().loadVariables();
    step(6);
    EXPECT_EQ(heard, (Heard{"variables"}));
    EXPECT_EQ(net().getVariable("interstitial_shown", "none"), "1");
    EXPECT_EQ(net().getVariable("experiment_group", "none"), "none");
    // Setting a variable by hand announces itself with another variables callback and adds to the
    // fetched ones.
    net().setVariable("experiment_group", "b");
    step(1);
    EXPECT_EQ(heard, (Heard{"variables", "variables"}));
    EXPECT_EQ(net().getVariable("experiment_group", ""), "b");
}

TEST_F(DemoAdNetworkTest, StartingAgainDropsTheAnswersOfTheEarlierStart) {
    started();
    net().loadRewardedAd(kUnit);
    step(5);
    net().initializeSdk();  // a new run: the load under way is forgotten
    // Two seconds cover the new 0.5 s start and the half second the old load still had to run, so
    // a leftover answer would have been heard.
    step(20);
    EXPECT_EQ(heard, (Heard{"initialized Applies"}));
    EXPECT_FALSE(net().isRewardedAdReady(kUnit));
}

TEST_F(DemoAdNetworkTest, KeepsTheConsentFlagItIsGiven) {
    // Not having been told is a state of its own. An empty optional does not equal false, so the
    // next comparison fails unless false was really stored.
    EXPECT_FALSE(net().hasUserConsent().has_value());
    net().setHasUserConsent(false);
    EXPECT_EQ(net().hasUserConsent(), false);
    net().setHasUserConsent(true);
    EXPECT_EQ(net().hasUserConsent(), true);
}

TEST(DemoAdNetworkSettingsTest, TheBuildsSettingsReadAndAMalformedKeyIsNamed) {
    const AssetFile ads = AssetFile::load("ads.json");
    const auto s = DemoAdNetwork::Settings::fromAsset(ads, "demoNetwork");
    EXPECT_GE(s.failRate, 0.0);
    EXPECT_LE(s.failRate, 1.0);
    EXPECT_GT(s.rewardedSeconds, 0.0f);

    struct Case {
        const char* key;
        nlohmann::json value;
        const char* expected;
    } cases[] = {
        {"failRate", 2, "key 'demoNetwork.failRate': expected a number from 0 to 1, got 2"},
        {"consentDialogState", "Maybe", "key 'demoNetwork.consentDialogState'"},
        {"loadDelay", "soon", "key 'demoNetwork.loadDelay': expected seconds"},
        {"variables", nlohmann::json{{"interstitial_shown", 1}}, "key 'demoNetwork.variables.interstitial_shown'"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy of the build's own settings with one key replaced, so an error
        // points to that key and the cases do not affect one another.
        nlohmann::json doc = ads.json();
        doc["demoNetwork"][c.key] = c.value;
        try {
            DemoAdNetwork::Settings::fromAsset(AssetFile::fromJson("ads.json", doc), "demoNetwork");
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file's path.
            EXPECT_EQ(std::string(e.what()).rfind("assets/ads.json: ", 0), 0u) << e.what();
        }
    }
    nlohmann::json missing = ads.json();
    // A missing key must be an error too, even one nested a level deeper, instead of falling back
    // to a default.
    missing["demoNetwork"]["screen"].erase("closeCaption");
    EXPECT_THROW(DemoAdNetwork::Settings::fromAsset(AssetFile::fromJson("ads.json", missing), "demoNetwork"), AssetError);
}

}  // namespace
