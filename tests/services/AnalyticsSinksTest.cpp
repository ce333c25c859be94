/*
 * Runs the event sinks inside a real engine and checks what reaches the event journal and the log.
 * A test puts components on a holder object and steps one frame, which starts them. It then sends
 * events through EventSinks or the controllers' own calls and reads the journal back. Reading
 * takes the events out, so a bare events() call drops the start-up events before the ones under
 * test. The failure cases use a service that throws, a sink that is absent or a bad receipt, and
 * expect a log line instead of an exception.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/EventSinks.hpp"
#include "services/FBController.hpp"
#include "services/GameAnalyticsController.hpp"
#include "services/PibboAnalyticsController.hpp"
#include "services/AnalyticsFixture.hpp"

namespace {
using Sequence = std::vector<std::string>;

// An attribution service that is down.
class FailingAttribution : public Attribution {
public:
    // This message differs from the one in sendEvent, so the log tells a failed start from a
    // failed send.
    void setDevKey(const std::string&) override { throw std::runtime_error("no dev key accepted"); }
    void setAppID(const std::string&) override {}
    void initSDK(const std::string&, const std::string&) override {}
    void sendEvent(const std::string&, const EventParams&) override { throw std::runtime_error("attribution offline"); }
    void setValidationListener(const std::string&, const std::string&, const std::string&) override {}
    void validateReceipt(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const EventParams&) override {}
};

class AnalyticsSinksTest : public AnalyticsFixture {
protected:
    // The long-lived holder with both sinks and the analytics components, through its first frame.
    void holderWithSinks() {
        GameObject& holder = object("NoDestroy");
        flyer = &holder.addComponent<AppsFlyerController>();
        // Both values must be set before step(), because the sink passes them to the attribution
        // service on its first frame.
        flyer->appsFlyDevKey = "dev-key";
        flyer->androidAppID = "com.example.rockets";
        fb = &holder.addComponent<FBController>();
        holder.addComponent<GameAnalyticsController>();
        holder.addComponent<PibboAnalyticsController>();
        // Leaves one af_login per working sink in the journal. Tests that compare later events
        // must take these out first.
        step();
    }

    // What the level-up screen reports when it fills its labels.
    static void levelUpEvents(int level, const Decimal& distance) {
        // The standard events are called on FBController directly, not through toBoth, so they
        // reach that sink alone and come before the shared events.
        if (level == 10) FBController::Instance->log_FBStandard_Lv10();
        if (level == 15) FBController::Instance->log_FBStandard_Lv15();
        if (level == 20) FBController::Instance->log_FBStandard_Lv20();
        EventSinks::toBoth([&](EventLogController& s) { s.logLevelUpEvent(level); });
        // Each number is turned into text here, before the sinks see it: 20.0f becomes "20", 0.9f
        // stays "0.9" and 3000.0 * 1 becomes "3000".
        EventSinks::toBoth([&](EventLogController& s) {
            s.logGoAttempts(TextFormat::toString(level), TextFormat::toString(1500.25), TextFormat::toString(20.0f),
                            TextFormat::toString(480.0f), TextFormat::toString(0.9f), TextFormat::toString(distance),
                            TextFormat::toString(3000.0 * 1));
        });
        GameAnalyticsController::sendProgressionComplete(distance);
    }

    // Not owned here. Both stay null until holderWithSinks() has run.
    AppsFlyerController* flyer = nullptr;
    FBController* fb = nullptr;
};

TEST_F(AnalyticsSinksTest, SinksStartOnTheirFirstFrameAndReportFocusComingBack) {
    holderWithSinks();
    EXPECT_EQ(AppsFlyerController::Instance, flyer);
    EXPECT_EQ(FBController::Instance, fb);
    EXPECT_TRUE(attribution.started());
    EXPECT_EQ(attribution.devKey(), "dev-key");
    EXPECT_EQ(attribution.appId(), "com.example.rockets");
    EXPECT_TRUE(social.isInitialized());
    EXPECT_TRUE(gameAnalytics.initialized());
    EXPECT_TRUE(log.contains("startAppsFlyer"));
    EXPECT_TRUE(log.contains("deviceUniqueIdentifier=simulated-device"));
    // sequence() also empties the journal, so the focus checks below see only what the focus
    // changes send.
    EXPECT_EQ(sequence(), (Sequence{"AppsFlyerController af_login", "FBController af_login"}));

    engine->setApplicationFocus(false);
    EXPECT_EQ(sequence(), Sequence{});
    engine->setApplicationFocus(true);
    auto sent = events();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["name"], "activatedApp");
    EXPECT_EQ(sent[1]["name"], "activatedApp");
    EXPECT_TRUE(sent[0]["params"].empty());
}

TEST_F(AnalyticsSinksTest, LevelUpToTenSendsTheStandardEventThenBothSinksThenTheProgression) {
    holderWithSinks();
    events();
    levelUpEvents(10, *Decimal::parse("7590.000"));

    auto sent = events();
    const char* expected[][2] = {
        {"FBController", "fb_mobile_search"},  {"AppsFlyerController", "achievedLevel"},
        {"AppsFlyerController", "level_10"},   {"FBController", "achievedLevel"},
        {"FBController", "level_10"},          {"AppsFlyerController", "go_attempts"},
        {"FBController", "go_attempts"},       {"GameAnalytics", "Complete:game"},
    };
    // Stops the test on a wrong count, since the loop and the checks below index into sent.
    ASSERT_EQ(sent.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i]["sink"], expected[i][0]);
        EXPECT_EQ(sent[i]["name"], expected[i][1]);
    }
    EXPECT_TRUE(sent[0]["params"].empty());
    // Entries 1 to 4 are achievedLevel and level_10 for each sink, and all four carry the same
    // single parameter.
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(sent[i]["params"].dump(), R"({"level":"10"})");
    // Compared as dumped text, so the order of the keys counts as well as their values. The
    // distance keeps its decimals as "7590.000", while the progression score below is the whole
    // number "7590".
    const char* goAttempts =
        R"({"player_level":"10","cash_balance":"1500.25","rocket_fuel":"20","fuel_silo_size":"480",)"
        R"("gauge":"0.9","travel_distance":"7590.000","cash_earned_amount":"3000"})";
    EXPECT_EQ(sent[5]["params"].dump(), goAttempts);
    EXPECT_EQ(sent[6]["params"].dump(), goAttempts);
    EXPECT_EQ(sent[7]["params"].dump(), R"({"score":"7590"})");
}

TEST_F(AnalyticsSinksTest, OnlyLevelsTenFifteenAndTwentySendAStandardEvent) {
    holderWithSinks();
    struct Case {
        int level;
        const char* standard;  // nullptr: none
    };
    const Case cases[] = {{9, nullptr}, {10, "fb_mobile_search"}, {11, nullptr}, {15, "fb_mobile_add_to_wishlist"},
                          {20, "fb_mobile_add_to_cart"}, {21, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Takes out the af_login pair on the first pass, so that each count covers one level only.
        events();
        levelUpEvents(c.level, Decimal(100));
        auto sent = events();
        // Without a standard event there are seven: two level events and one go_attempts for each
        // of the two sinks, then one progression. A standard event makes it eight.
        ASSERT_EQ(sent.size(), c.standard ? 8u : 7u);
        if (c.standard) {
            EXPECT_EQ(sent[0]["sink"], "FBController");
            EXPECT_EQ(sent[0]["name"], c.standard);
        }
        // A standard event takes index 0 and moves the shared events up by one.
        EXPECT_EQ(sent[c.standard ? 1 : 0]["name"], "achievedLevel");
    }
}

TEST_F(AnalyticsSinksTest, ProgressionScoreIsTheWholeDistanceAndAnOversizedOneSendsNothing) {
    holderWithSinks();
    events();
    GameAnalyticsController::sendProgressionStart();
    // The fraction is cut off, not rounded: 8123.9 gives 8123. In the same way 2147483647.99 still
    // fits a 32-bit signed score, but 2147483648 is one too large and leaves only a log line. Four
    // calls therefore give three events.
    GameAnalyticsController::sendProgressionComplete(*Decimal::parse("8123.9"));
    GameAnalyticsController::sendProgressionComplete(*Decimal::parse("2147483647.99"));
    GameAnalyticsController::sendProgressionComplete(*Decimal::parse("2147483648"));
    auto sent = events();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["name"], "Start:game");
    EXPECT_TRUE(sent[0]["params"].empty());
    EXPECT_EQ(sent[1]["params"]["score"], "8123");
    EXPECT_EQ(sent[2]["params"]["score"], "2147483647");
    EXPECT_TRUE(log.contains("GameAnalyticsController log : progression complete : distance 2147483648"));
}

TEST_F(AnalyticsSinksTest, AFailingSinkIsLoggedAndTheOtherSinkStillGetsTheEvent) {
    FailingAttribution failing;
    // Goes into the running engine's registry before the holder exists, so the sink already meets
    // the failing service on its first frame.
    engine->services().put<Attribution>(failing);
    holderWithSinks();
    EXPECT_TRUE(log.contains("no dev key accepted"));  // the start-up failure, and af_login still goes
    EXPECT_TRUE(log.contains("AppsFlyerController log : logEvent af_login : attribution offline"));
    events();

    // AppsFlyerController is served before FBController, so the event reaching the second sink
    // shows that the exception was caught per sink and did not end the round.
    EXPECT_NO_THROW(EventSinks::toBoth([](EventLogController& s) { s.logGoodLaunch("8"); }));
    EXPECT_TRUE(log.contains("AppsFlyerController log : logEvent good_launch : attribution offline"));
    EXPECT_EQ(sequence(), Sequence{"FBController good_launch"});
}

TEST_F(AnalyticsSinksTest, AMissingSinkIsLoggedAndSkipped) {
    GameObject& holder = object("NoDestroy");
    // With no AppsFlyerController on the holder, toBoth has to log the gap and go on to the sink
    // that is there.
    holder.addComponent<FBController>();
    step();
    events();
    EventSinks::toBoth([](EventLogController& s) { s.logPerfectLaunch("9"); });
    EXPECT_EQ(sequence(), Sequence{"FBController perfect_launch"});
    EXPECT_TRUE(log.contains("EventLogController log : no AppsFlyerController to send the event to"));
}

TEST_F(AnalyticsSinksTest, ReceiptValidationChecksTheDemoStoresSignature) {
    // sodium_init() returns 0 on the first call, 1 if the library was already set up and -1 on
    // failure, so anything from 0 up will do.
    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const std::string data = R"({"productId":"treats_1","orderId":"demo-1"})";
    unsigned char sig[crypto_sign_BYTES];
    // The signature covers the exact bytes of data, so any other purchase text fails against it.
    // The null argument means the signature length is not wanted back.
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(data.data()), data.size(), sk);
    auto b64 = [](const unsigned char* bytes, size_t n) {
        // The encoded length includes the closing zero byte, which the resize below cuts off. A
        // 32-byte key needs 45 bytes here and ends as 44 characters.
        std::string out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(out.data(), out.size(), bytes, n, sodium_base64_VARIANT_ORIGINAL);
        out.resize(out.find('\0'));
        return out;
    };
    AppsFlyerController::storeLicenceKey = b64(pk, sizeof pk);
    // The payload is JSON stored as a string inside the outer JSON, hence the two dumps. The
    // signature is always the one made for data, whatever purchaseData is passed.
    auto receipt = [&](const std::string& purchaseData) {
        nlohmann::json payload = {{"json", purchaseData}, {"signature", b64(sig, sizeof sig)}};
        return nlohmann::json{{"Store", "DemoStore"}, {"Payload", payload.dump()}}.dump();
    };

    AppsFlyerController::validatePurchase("treats_1", receipt(data), *Decimal::parse("0.99"), "USD");
    EXPECT_TRUE(log.contains("validatePurchase start for treats_1"));
    EXPECT_TRUE(log.contains("validatePurchase before firing validateReceipt"));
    EXPECT_TRUE(log.contains("AppsFlyerController.onInAppBillingSuccess: receipt valid (0.99 USD)"));
    EXPECT_TRUE(log.contains("validatePurchase fired validateReceipt"));

    // Cleared between cases, or lines from the previous call could satisfy the contains checks or
    // break the EXPECT_FALSE below.
    log.clear();
    // The receipt is well formed, but its signature belongs to the treats_1 purchase, so it gets
    // as far as the signature check and is refused there.
    AppsFlyerController::validatePurchase("treats_1", receipt(R"({"productId":"treats_6"})"), Decimal(5), "USD");
    EXPECT_TRUE(log.contains("AppsFlyerController.onInAppBillingFailure: the receipt signature does not match"));

    log.clear();
    AppsFlyerController::validatePurchase("bundle_1", R"({"Store":"DemoStore"})", Decimal(5), "USD");
    EXPECT_TRUE(log.contains("validatePurchase error : logPurchase : receipt has no \"Payload\""));
    // A receipt without a payload stops before the validation call is made.
    EXPECT_FALSE(log.contains("validatePurchase fired validateReceipt"));

    log.clear();
    AppsFlyerController::validatePurchase("bundle_1", "not json", Decimal(5), "USD");
    EXPECT_TRUE(log.contains("validatePurchase error : logPurchase : "));
    // The key is static and outlives this test's engine, so it is emptied for the tests that
    // follow.
    AppsFlyerController::storeLicenceKey.clear();
    EXPECT_EQ(events().size(), 0u);  // validation is no analytics event
}
}  // namespace
