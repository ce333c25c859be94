/*
 * Checks that analytics events are held back, deleted or uploaded according to the player's
 * consent. Each test starts a game with a chosen consent state, answers the dialogs by clicks, and
 * then looks in three places: the collector for what was uploaded, the event store in the save
 * folder for what still waits, and the local journal for what was recorded. The collector must be
 * listening and its address in the environment before the game is created. Uploads are waited for
 * in real time, apart from the frames the game is told to run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/demo/EventStore.hpp"
#include "platform/demo/TestCollectors.hpp"
#include "platform/engine/Log.hpp"
#include "support/TempFolder.hpp"

namespace {
using namespace std::chrono_literals;

// A game with a save folder and an event collector on this machine, from its first
// frame, with the demo ad network reporting the consent state each test sets.
class AnalyticsConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        EventJournal::clear();
        collector.listen();
        ::setenv("RC_EVENT_COLLECTOR_URL", collector.url().c_str(), 1);
    }
    void TearDown() override {
        // The game goes first, while the collector it may be sending to still exists and before
        // the journal is cleared for the next test.
        driver.reset();
        ::unsetenv("RC_EVENT_COLLECTOR_URL");
        EventJournal::clear();
        Log::setEchoToStderr(true);
    }

    void start(ConsentDialogState consent) {
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.clock = "3/14/2026 9:30:00 AM";
        o.saveDir = folder.path().string();
        driver = std::make_unique<HeadlessDriver>(o);
        // The network started in the first frame and reports a moment later.
        driver->session().adNetwork()->setConsent(consent);
    }
    std::string run(const std::string& command) { return driver->execute(command); }
    // Gives up after 600 frames, then asks once more so that the result reflects the state at the
    // end.
    bool framesUntil(const std::string& command, const std::string& answer) {
        for (int i = 0; i < 600 && run(command) != answer; ++i) run("frames 1");
        return run(command) == answer;
    }
    // The consent question on screen, with the events of the start waiting.
    void atTheQuestion() {
        start(ConsentDialogState::Applies);
        ASSERT_TRUE(framesUntil("active GDPR_UI", "true"));
        ASSERT_EQ(run("frames 30"), "ok");
    }
    // Opens the store file afresh, next to the running game. It gives 0 when the store cannot be
    // opened as well as when nothing waits, so the refusal test first demands more than 0.
    std::size_t waiting() {
        auto opened = EventStore::open(folder / EventStore::kFileName);
        return opened.store ? opened.store->pendingCount() : 0;
    }
    std::vector<std::string> uploadedNames() {
        std::vector<std::string> names;
        for (const auto& request : collector.log().requests())
            for (const auto& e : request.body) names.push_back(e.value("name", ""));
        return names;
    }
    static bool has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    TempFolder folder;
    HttpCollector collector;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(AnalyticsConsentTest, NothingLeavesWhileTheQuestionIsOpenAndARefusalDeletesWhatWaited) {
    atTheQuestion();
    ASSERT_EQ(run("click GDPR_1_No"), "ok");
    ASSERT_EQ(run("click GDPR_2_No"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    // Here the timeout is the success: waitFor must come back false after 1.5 s of real time
    // without a request.
    EXPECT_FALSE(collector.log().waitFor(1, 1500ms)) << "uploaded before any answer";
    EXPECT_GT(waiting(), 0u);

    // Analytics off on screen 3, then No on screen 4: refused.
    ASSERT_EQ(run("click analyticsSwitch"), "ok");
    ASSERT_EQ(run("click GDPR_3_Yes"), "ok");
    ASSERT_EQ(run("click GDPR_4_No"), "ok");
    ASSERT_TRUE(framesUntil("scene", "Earth"));
    ASSERT_EQ(run("frames 60"), "ok");
    EXPECT_FALSE(collector.log().waitFor(1, 1500ms)) << "uploaded after a refusal";
    EXPECT_EQ(waiting(), 0u);
    // The local journal still has everything.
    const std::string journal = run("events");
    EXPECT_NE(journal.find("\"af_login\""), std::string::npos);
    EXPECT_NE(journal.find("\"ftue_flow\""), std::string::npos);
}

TEST_F(AnalyticsConsentTest, ConsentSendsWhatWaitedAndWhatFollows) {
    atTheQuestion();
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_FALSE(collector.log().waitFor(1, 500ms));
    ASSERT_EQ(run("click GDPR_1_Yes"), "ok");
    ASSERT_TRUE(framesUntil("scene", "Earth"));
    ASSERT_EQ(run("frames 60"), "ok");
    // Frames run faster than real time, so the upload is given up to 50 * 100 ms = 5 s on the wall
    // clock. The wait is for "ftue_flow" by name, since a first request could arrive without it.
    for (int i = 0; i < 50 && !has(uploadedNames(), "ftue_flow"); ++i) std::this_thread::sleep_for(100ms);
    const auto names = uploadedNames();
    EXPECT_TRUE(has(names, "af_login"));
    EXPECT_TRUE(has(names, "ftue_flow"));
}

TEST_F(AnalyticsConsentTest, WhereNoConsentIsNeededEventsAreUploaded) {
    start(ConsentDialogState::DoesNotApply);
    ASSERT_TRUE(framesUntil("scene", "Earth"));
    ASSERT_EQ(run("frames 60"), "ok");
    for (int i = 0; i < 50 && !has(uploadedNames(), "ftue_flow"); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(has(uploadedNames(), "af_login"));
    // Without a consent requirement the game must reach Earth with no dialog clicked, and it
    // records that the question was passed over.
    EXPECT_EQ(run("get GDPR_Ignored"), "True");
}

}  // namespace
