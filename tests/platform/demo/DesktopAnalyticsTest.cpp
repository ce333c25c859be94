/*
 * Runs DesktopAnalytics end to end: events enter through its analytics, attribution and
 * social-network sinks, and the tests check where they come out. Three places are compared: the
 * EventJournal in memory, the EventStore file in a temporary folder, and a local HttpCollector
 * that plays the upload server. The consent calls decide whether stored events may go to the
 * collector. Journal, Stores and log echo are process-wide, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/demo/EventStore.hpp"
#include "platform/demo/OfflineAttribution.hpp"
#include "platform/demo/OfflineCrashReporter.hpp"
#include "platform/demo/OfflineSocialNetwork.hpp"
#include "platform/demo/TestCollectors.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/AnalyticsConsent.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"
#include "platform/store/Stores.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "services/GameAnalyticsController.hpp"
#include "support/TempFolder.hpp"

namespace {
using namespace std::chrono_literals;

class DesktopAnalyticsTest : public ::testing::Test {
protected:
    // Clears before as well as after, so that events left by another test in the same process
    // can't change the counts taken from the journal.
    DesktopAnalyticsTest() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        EventJournal::clear();
    }
    ~DesktopAnalyticsTest() override {
        EventJournal::clear();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }
    // Turns crash reporting off for tests about events; StartsTheCrashReporterInTheSaveFolder uses
    // the default settings instead.
    DesktopAnalytics::Settings noCrashReports() {
        DesktopAnalytics::Settings s;
        s.crashReports = false;
        return s;
    }

    // A fixture member, so it outlives the DesktopAnalytics objects local to a test body, which
    // keep files in it.
    TempFolder folder;
    LogCapture log;
};

TEST_F(DesktopAnalyticsTest, TheGamesSinksStoreTheirEventsInTheSaveFolder) {
    {
        // Lives in its own block so that it is destroyed, and its events written, before the file
        // is opened again below.
        DesktopAnalytics analytics(folder.path(), noCrashReports());
        EXPECT_TRUE(analytics.messages().empty());
        Engine engine;
        analytics.putInto(engine.services());
        GameObject& holder = engine.scenes().activeScene().createObject("NoDestroy");
        holder.addComponent<AppsFlyerController>();
        holder.addComponent<FBController>();
        // By the end of this frame both controllers have logged af_login; the two calls below
        // bring the count to four.
        engine.step(1.0f / 30.0f);
        AppsFlyerController::Instance->logGoodLaunch("4");
        GameAnalyticsController::sendProgressionStart();
        EXPECT_EQ(EventJournal::takeSinceLastCall().size(), 4u);
    }
    auto opened = EventStore::open(folder / EventStore::kFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    auto all = opened.store->all();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].sink, "AppsFlyerController");
    EXPECT_EQ(all[0].name, "af_login");
    EXPECT_EQ(all[1].sink, "FBController");
    EXPECT_EQ(all[1].name, "af_login");
    EXPECT_EQ(all[2].sink, "AppsFlyerController");
    EXPECT_EQ(all[2].params, (EventParams{{"player_level", "4"}}));
    EXPECT_EQ(all[3].sink, "GameAnalytics");
    EXPECT_EQ(all[3].name, "Start:game");
    // The time varies from run to run, so just its shape is checked: 24 characters ending in Z.
    EXPECT_EQ(all[3].time.size(), std::string("2026-03-14T09:30:00.125Z").size());
    EXPECT_EQ(all[3].time.back(), 'Z');
}

TEST_F(DesktopAnalyticsTest, WithACollectorConfiguredEventsWaitForConsentThenAreUploaded) {
    HttpCollector collector;
    collector.listen();
    DesktopAnalytics::Settings settings = noCrashReports();
    settings.upload.url = collector.url();
    // A short first retry keeps the test quick if an upload attempt has to be repeated.
    settings.upload.firstRetryDelay = 100ms;
    DesktopAnalytics analytics(folder.path(), settings);
    ASSERT_NE(analytics.uploader(), nullptr);
    analytics.socialNetwork().logAppEvent("fb_mobile_search", std::nullopt, {});
    // Waits out the full 300 ms when nothing arrives, so the check costs that time on a passing
    // run.
    EXPECT_FALSE(collector.log().waitFor(1, 300ms)) << "sent before consent";
    EXPECT_EQ(analytics.store()->pendingCount(), 1u);

    static_cast<AnalyticsConsent&>(analytics).analyticsConsentGiven();
    ASSERT_TRUE(collector.log().waitForAccepted(1));
    EXPECT_EQ(collector.log().requests()[0].body[0]["name"], "fb_mobile_search");
    // The collector sees the request before the store has handled the reply, so the count is
    // polled for up to 100 x 20 ms, two seconds.
    for (int i = 0; i < 100 && analytics.store()->pendingCount() > 0; ++i) std::this_thread::sleep_for(20ms);
    ASSERT_EQ(analytics.store()->pendingCount(), 0u);  // marked uploaded once the answer came back

    // The question asked again: new events wait once more.
    static_cast<AnalyticsConsent&>(analytics).analyticsConsentPending();
    analytics.socialNetwork().logAppEvent("fb_mobile_level_achieved", std::nullopt, {});
    EXPECT_FALSE(collector.log().waitFor(2, 300ms));
    EXPECT_EQ(analytics.store()->pendingCount(), 1u);
}

TEST_F(DesktopAnalyticsTest, ARefusalDeletesTheWaitingEventsAndKeepsNoMoreForUpload) {
    HttpCollector collector;
    collector.listen();
    DesktopAnalytics::Settings settings = noCrashReports();
    settings.upload.url = collector.url();
    DesktopAnalytics analytics(folder.path(), settings);
    analytics.attribution().sendEvent("af_login", {});
    analytics.attribution().sendEvent("ftue_flow", {{"ftue_step", "0"}});
    ASSERT_EQ(analytics.store()->pendingCount(), 2u);

    static_cast<AnalyticsConsent&>(analytics).analyticsConsentRefused();
    // Refusal takes the waiting count from 2 to 0, and the event sent next isn't stored at all.
    EXPECT_EQ(analytics.store()->pendingCount(), 0u);
    analytics.attribution().sendEvent("af_level_achieved", {});
    EXPECT_EQ(analytics.store()->size(), 0u);
    EXPECT_EQ(EventJournal::takeSinceLastCall().size(), 3u);  // the local journal has them all
    EXPECT_TRUE(log.contains("analytics consent refused: nothing is uploaded; 2 waiting events deleted"));

    // Consent given later sends only what follows it.
    static_cast<AnalyticsConsent&>(analytics).analyticsConsentGiven();
    analytics.attribution().sendEvent("af_purchase", {});
    ASSERT_TRUE(collector.log().waitForAccepted(1));
    // One accepted id shows that neither the deleted pair nor the event sent after the refusal
    // came back.
    EXPECT_EQ(collector.log().acceptedIds().size(), 1u);
    EXPECT_EQ(collector.log().requests()[0].body[0]["name"], "af_purchase");
}

TEST_F(DesktopAnalyticsTest, ProblemsAreToldAndTheGameGoesOn) {
    DesktopAnalytics::Settings settings = noCrashReports();
    // A scheme the uploader can't use. In the first case there is no store either, and just the
    // store problem is reported.
    settings.upload.url = "gopher://127.0.0.1/";
    DesktopAnalytics analytics(folder / "no" / "such" / "folder", settings);
    ASSERT_EQ(analytics.messages().size(), 1u);
    EXPECT_NE(analytics.messages()[0].find("analytics events are not kept this time"), std::string::npos);
    EXPECT_EQ(analytics.store(), nullptr);
    // The sink has to work with a null store: the event still reaches the journal.
    analytics.attribution().sendEvent("af_login", {});
    EXPECT_EQ(EventJournal::takeSinceLastCall().size(), 1u);

    DesktopAnalytics withStore(folder.path(), settings);
    ASSERT_EQ(withStore.messages().size(), 1u);
    EXPECT_NE(withStore.messages()[0].find("analytics uploads are off"), std::string::npos);
    EXPECT_TRUE(log.contains("analytics uploads are off"));
}

TEST_F(DesktopAnalyticsTest, StartsTheCrashReporterInTheSaveFolder) {
    DesktopAnalytics analytics(folder.path(), DesktopAnalytics::Settings{});
    ASSERT_NE(analytics.crashReporter(), nullptr);
    EXPECT_TRUE(analytics.crashReporter()->started());
}
}  // namespace
