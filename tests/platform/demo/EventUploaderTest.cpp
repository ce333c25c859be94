/*
 * Runs an EventUploader against local collectors and a store in a temporary folder, then compares
 * what arrived with what the store has marked as uploaded. Events go from storeEvents() through
 * the store to the uploader's worker, which posts them in batches; its reports come back as tasks
 * through a poster such as ReportInbox. A collector logs a batch before its answer goes out, so
 * tests first wait on the log and then poll the store or the status with eventually(). Collectors
 * and inboxes are declared before the uploader, so that they outlive it.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/demo/EventStore.hpp"
#include "platform/demo/EventUploader.hpp"
#include "platform/demo/TestCollectors.hpp"
#include "platform/engine/Log.hpp"
#include "support/TempFolder.hpp"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Main-thread reports the uploader hands over, run when the test says so.
class ReportInbox {
public:
    // The returned function points to this inbox, so the inbox must outlive the uploader that
    // holds it. It is called from the worker thread, hence the lock, and it queues the task
    // without running it.
    EventUploader::Poster poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        };
    }
    // Swaps the queue out under the lock and runs the tasks after letting go of it. A task that
    // posted another one while the lock was held would deadlock; this way the new one waits for
    // the next runAll().
    void runAll() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& t : tasks) t();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

// Waits (bounded) until the condition holds.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // One more look after the deadline, since the condition may have come true during the last
    // sleep.
    return condition();
}

// Short waits that can still be told apart: 100 ms before the first retry, 200 ms before the
// second, and 400 ms until a stalled request is given up.
EventUploader::Config fastConfig(const std::string& url, std::size_t batchSize = 5) {
    EventUploader::Config c;
    c.url = url;
    c.batchSize = batchSize;
    c.firstRetryDelay = 100ms;
    c.maxRetryDelay = 1000ms;
    c.requestTimeout = 400ms;
    c.idleCheck = 60000ms;  // only notify() and the first pass look for events
    return c;
}

class EventUploaderTest : public ::testing::Test {
protected:
    // Throws when the store can't be opened, because gtest's ASSERT macros can't be used in a
    // constructor. The echo switch belongs to the process, so the destructor turns it on again for
    // later tests.
    EventUploaderTest() {
        Log::setEchoToStderr(false);
        auto opened = EventStore::open(folder / EventStore::kFileName);
        if (!opened.store) throw std::runtime_error(opened.error);
        store = std::move(opened.store);
    }
    ~EventUploaderTest() override { Log::setEchoToStderr(true); }

    // Returns the ids in the order the events were stored. Even numbers are stored under
    // AppsFlyerController and odd ones under FBController: storeEvents(3, 12) stores event_12 to
    // event_14, with event_13 under FBController.
    std::vector<std::string> storeEvents(int count, int first = 0) {
        std::vector<std::string> ids;
        for (int i = first; i < first + count; ++i)
            ids.push_back(store->append(i % 2 ? "FBController" : "AppsFlyerController", "2026-03-14T09:30:00.000Z",
                                        "event_" + std::to_string(i), {{"n", std::to_string(i)}, {"level", "3"}}));
        return ids;
    }

    // Declared before store and so destroyed after it: the store's file lies in this folder.
    TempFolder folder;
    std::unique_ptr<EventStore> store;
    LogCapture log;
};

TEST_F(EventUploaderTest, StoredEventsArriveInBatchesOldestFirstAndAreMarkedUploaded) {
    HttpCollector collector;
    collector.listen();
    // Stored before the uploader exists, so its first pass finds all 12 and the batches are 5, 5
    // and 2. Events stored later could go out in smaller batches.
    std::vector<std::string> ids = storeEvents(12);
    EventUploader uploader(*store, fastConfig(collector.url()));

    ASSERT_TRUE(collector.log().waitForAccepted(12));
    auto requests = collector.log().requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].ids().size(), 5u);
    EXPECT_EQ(requests[1].ids().size(), 5u);
    EXPECT_EQ(requests[2].ids().size(), 2u);
    EXPECT_EQ(collector.log().acceptedIds(), ids);

    const auto& first = requests[0].body[0];
    // The expected text is parsed and dumped as well: nlohmann::json sorts object keys, so their
    // order in the literal doesn't matter.
    EXPECT_EQ(first.dump(), nlohmann::json::parse(R"({"id":")" + ids[0] +
                                                  R"(","sink":"AppsFlyerController","time":"2026-03-14T09:30:00.000Z",)"
                                                  R"("name":"event_0","params":{"n":"0","level":"3"}})")
                                .dump());
    ASSERT_TRUE(eventually([&] { return store->pendingCount() == 0; }));

    // Events stored later go out once the uploader is told.
    std::vector<std::string> later = storeEvents(3, 12);
    uploader.notify();
    // The log counts from the start of the test: 12 earlier events and 3 new ones. The idle check
    // is a minute away, so it is notify() that gets them sent in time.
    ASSERT_TRUE(collector.log().waitForAccepted(15));
    auto accepted = collector.log().acceptedIds();
    EXPECT_TRUE(std::equal(later.begin(), later.end(), accepted.end() - 3));
    EXPECT_TRUE(eventually([&] { return uploader.status().eventsUploaded == 15; }));
    EXPECT_EQ(uploader.status().failedAttempts, 0u);
}

// A collector that fails the first two attempts in some way, then accepts.
struct FailureCase {
    // Also the end of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* label;
    HttpCollector::Reply reply;  // unused for the dropping collector
    bool dropMidRequest;
};

// gtest finds this by argument-dependent lookup and prints the label; without it a failing case
// would be shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class UploadFailureTest : public EventUploaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UploadFailureTest, FailedBatchesAreSentAgainWithTheSameIdsAfterAGrowingBackOff) {
    const FailureCase& c = GetParam();
    std::unique_ptr<HttpCollector> http;
    std::unique_ptr<DroppingCollector> dropping;
    // Points into the log of whichever collector was made, so the checks below serve both.
    const CollectedLog* seen;
    std::string url;
    if (c.dropMidRequest) {
        dropping = std::make_unique<DroppingCollector>(2);
        seen = &dropping->log();
        url = dropping->url();
    } else {
        // After two scripted failures the script is used up, and the third request is accepted.
        http = std::make_unique<HttpCollector>(std::vector<HttpCollector::Reply>{c.reply, c.reply});
        http->listen();
        seen = &http->log();
        url = http->url();
    }

    std::vector<std::string> ids = storeEvents(4);
    ReportInbox inbox;
    EventUploader uploader(*store, fastConfig(url), inbox.poster());
    // Longer than the default wait: when no answer comes, two timeouts of 400 ms and waits of 100
    // and 200 ms already take 1.1 s.
    ASSERT_TRUE(seen->waitForAccepted(4, 8000ms));

    auto requests = seen->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].accepted);
    EXPECT_FALSE(requests[1].accepted);
    // A dropped request has no body in the log, so its ids() are empty and there is nothing to
    // compare.
    if (!c.dropMidRequest) {
        EXPECT_EQ(requests[0].ids(), ids);  // the very same events, ids and all
        EXPECT_EQ(requests[1].ids(), ids);
    }
    EXPECT_EQ(requests[2].ids(), ids);
    // Back-off: at least the first delay, then at least twice that.
    EXPECT_GE(requests[1].at - requests[0].at, 90ms);
    EXPECT_GE(requests[2].at - requests[1].at, 190ms);

    ASSERT_TRUE(eventually([&] { return store->pendingCount() == 0 && uploader.status().failingStreak == 0; }));
    EXPECT_EQ(store->size(), 4u);
    auto status = uploader.status();
    EXPECT_EQ(status.failedAttempts, 2u);
    EXPECT_EQ(status.eventsUploaded, 4u);
    // The text of the last error outlives the success that ended the streak.
    EXPECT_FALSE(status.lastError.empty());

    // One warning for the run of failures, one line when it works again; on the main thread only.
    EXPECT_TRUE(log.lines().empty());
    inbox.runAll();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("warning: analytics upload failed"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("the events are kept"), std::string::npos);
    EXPECT_EQ(log.lines()[1], "analytics upload works again");
}

INSTANTIATE_TEST_SUITE_P(Collectors, UploadFailureTest,
                         ::testing::Values(FailureCase{"ServerError", HttpCollector::Reply::Fail500, false},
                                           FailureCase{"AnswerCutOff", HttpCollector::Reply::BreakAnswer, false},
                                           FailureCase{"NoAnswerInTime", HttpCollector::Reply::Stall, false},
                                           FailureCase{"DroppedMidRequest", HttpCollector::Reply::Accept, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EventUploaderTest, NoCollectorListeningKeepsEverythingPending) {
    int port;
    {
        HttpCollector unused;  // a port that was free a moment ago and now has no listener
        // Cuts off the scheme and host; std::stoi then stops at the slash, so "40123/events" gives
        // 40123.
        port = std::stoi(unused.url().substr(std::string("http://127.0.0.1:").size()));
    }
    storeEvents(3);
    EventUploader uploader(*store, fastConfig("http://127.0.0.1:" + std::to_string(port) + "/events"));
    ASSERT_TRUE(eventually([&] { return uploader.status().failedAttempts >= 2; }));
    EXPECT_EQ(store->pendingCount(), 3u);
}

TEST_F(EventUploaderTest, StopsAtOnceWhileAnUploadHangs) {
    HttpCollector collector({HttpCollector::Reply::Stall});
    collector.listen();
    storeEvents(2);
    auto config = fastConfig(collector.url());
    // Far above the one-second limit below, so a destructor that waited for the request to time
    // out would fail the test.
    config.requestTimeout = 10000ms;
    auto uploader = std::make_unique<EventUploader>(*store, config);
    // Makes sure a request is in flight; otherwise the uploader could be gone before it had
    // anything to break off.
    ASSERT_TRUE(collector.log().waitFor(1));
    const auto before = Clock::now();
    uploader.reset();
    EXPECT_LT(Clock::now() - before, 1000ms);
    EXPECT_EQ(store->pendingCount(), 2u);
}

TEST_F(EventUploaderTest, BadSettingsAreRefusedAndNoUrlUploadsNothing) {
    EXPECT_THROW(EventUploader(*store, fastConfig("ftp://127.0.0.1/events")), std::invalid_argument);
    EXPECT_THROW(EventUploader(*store, fastConfig("file:///etc/passwd")), std::invalid_argument);
    EXPECT_THROW(EventUploader(*store, fastConfig("http://127.0.0.1:1/events", 0)), std::invalid_argument);
    auto config = fastConfig("http://127.0.0.1:1/events");
    // Zero stays zero however often it is doubled, so such a back-off could not grow.
    config.firstRetryDelay = 0ms;
    EXPECT_THROW(EventUploader(*store, config), std::invalid_argument);

    storeEvents(1);
    // A default Config gives an uploader that is switched off: it doesn't throw, and notify()
    // leaves the event pending.
    EventUploader off(*store, EventUploader::Config{});
    EXPECT_FALSE(off.uploading());
    off.notify();
    EXPECT_EQ(store->pendingCount(), 1u);
}

TEST_F(EventUploaderTest, AKilledUploadLosesNothingAndResendsWithTheSameIds) {
    // The first batch is accepted and the second hangs, so the kill falls in the middle of an
    // upload. The port is bound here, before the fork, which is how the child knows the url.
    HttpCollector collector({HttpCollector::Reply::Accept, HttpCollector::Reply::Stall});
    const std::string url = collector.url();
    const auto file = folder / EventStore::kFileName;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    store.reset();  // the game's process holds the file while it runs

    // The collector's server thread starts after this. fork() copies only the calling thread, so a
    // lock held by another one would stay locked in the child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends by _exit() or by the signal and doesn't return to gtest, so it can't run
    // later tests or the fixture's cleanup a second time.
    if (child == 0) {
        // The game: store events, upload, store more during the upload.
        int code = 0;
        try {
            auto opened = EventStore::open(file);
            if (!opened.store) ::_exit(3);
            EventStore& events = *opened.store;
            for (int i = 0; i < 10; ++i) events.append("FBController", "t", "first_" + std::to_string(i), {{"i", "1"}});
            EventUploader uploader(events, fastConfig(url));
            for (int i = 0; i < 10; ++i) {
                events.append("AppsFlyerController", "t", "second_" + std::to_string(i), {{"i", "2"}});
                uploader.notify();
            }
            // The byte on the pipe follows the flush, so the parent learns that all 20 events are
            // stored before it kills the child.
            events.flush();  // as the game does at its next commit
            (void)!::write(ready[1], "k", 1);
            std::this_thread::sleep_for(10s);
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
    ::close(ready[1]);
    collector.listen();
    // Both results are kept and asserted after waitpid(): an ASSERT here would return and leave
    // the child running.
    bool stalled = collector.log().waitFor(2);
    pollfd p{ready[0], POLLIN, 0};
    bool stored = ::poll(&p, 1, 5000) > 0;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(stalled);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    collector.release();

    auto requests = collector.log().requests();
    ASSERT_GE(requests.size(), 2u);
    // In batches of five, request 0 carries first_0 to first_4 and request 1 carries first_5 to
    // first_9.
    const std::vector<std::string> acceptedBeforeKill = requests[0].ids();
    const std::vector<std::string> inFlight = requests[1].ids();
    ASSERT_EQ(acceptedBeforeKill.size(), 5u);
    ASSERT_EQ(inFlight.size(), 5u);

    // Every stored event is there; only the accepted batch is marked.
    auto reopened = EventStore::open(file);
    ASSERT_TRUE(reopened.store) << reopened.error;
    store = std::move(reopened.store);
    auto all = store->all();
    ASSERT_EQ(all.size(), 20u);
    std::set<std::string> uploaded, allIds;
    for (const auto& e : all) {
        allIds.insert(e.id);
        if (e.uploaded) uploaded.insert(e.id);
    }
    EXPECT_EQ(uploaded, std::set<std::string>(acceptedBeforeKill.begin(), acceptedBeforeKill.end()));

    // The next run sends the rest, the interrupted batch again with its ids.
    EventUploader uploader(*store, fastConfig(collector.url()));
    // Includes the 5 accepted before the kill, so this run has to add 15: the 5 that were in
    // flight and the 10 stored during the upload.
    ASSERT_TRUE(collector.log().waitForAccepted(20));
    auto accepted = collector.log().acceptedIds();
    EXPECT_EQ(std::set<std::string>(accepted.begin(), accepted.end()), allIds);
    EXPECT_EQ(accepted.size(), 20u);  // nothing accepted twice
    EXPECT_TRUE(std::equal(inFlight.begin(), inFlight.end(), accepted.begin() + 5));
    EXPECT_TRUE(eventually([&] { return store->pendingCount() == 0; }));
}
TEST_F(EventUploaderTest, APausedUploaderHoldsTheEventsUntilResumed) {
    HttpCollector collector;
    collector.listen();
    storeEvents(3);
    EventUploader::Config config = fastConfig(collector.url());
    // Set in the Config, so the worker can't start an upload between construction and a call to
    // pause().
    config.startPaused = true;
    EventUploader uploader(*store, config);
    uploader.notify();
    EXPECT_FALSE(collector.log().waitFor(1, 300ms));
    EXPECT_EQ(store->pendingCount(), 3u);

    uploader.resume();
    ASSERT_TRUE(collector.log().waitForAccepted(3));
    // Awaited before pausing, so that the 2 pending events below are the new ones alone.
    ASSERT_TRUE(eventually([&] { return store->pendingCount() == 0; }));

    uploader.pause();
    storeEvents(2, 3);
    uploader.notify();
    // The first three events fitted in one request, so a second request would mean that pause()
    // had not held.
    EXPECT_FALSE(collector.log().waitFor(2, 300ms));
    EXPECT_EQ(store->pendingCount(), 2u);
}

TEST_F(EventUploaderTest, AfterStopNothingMoreReachesTheMainThread) {
    // The collector fails its first answer: the worker reports that from its own thread.
    HttpCollector collector({HttpCollector::Reply::Fail500});
    collector.listen();
    storeEvents(2);
    ReportInbox inbox;
    // Atomic because the poster runs on the worker while the test reads the count on its own
    // thread.
    std::atomic<int> posted{0};
    EventUploader::Poster toInbox = inbox.poster();
    EventUploader uploader(*store, fastConfig(collector.url()), [&](std::function<void()> task) {
        ++posted;
        toInbox(std::move(task));
    });
    ASSERT_TRUE(collector.log().waitForAccepted(2));
    ASSERT_TRUE(eventually([&] {
        // Reports reach the log when they are run here, so the inbox is emptied on each try.
        inbox.runAll();
        return log.contains("analytics upload works again");
    }));
    EXPECT_TRUE(log.contains("warning: analytics upload failed (the collector answered HTTP 500)"));

    uploader.stop();
    EXPECT_FALSE(uploader.uploading());
    // Read after stop() has returned: whatever was posted up to then is in the baseline, and
    // nothing may be added to it.
    const int postedBeforeStop = posted;
    storeEvents(1, 2);
    uploader.notify();  // harmless once stopped
    // Twice the first retry delay, time enough for a worker that was still running to send the new
    // event.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(posted.load(), postedBeforeStop);
    EXPECT_EQ(collector.log().requests().size(), 2u);
    EXPECT_EQ(store->pendingCount(), 1u);
}

}  // namespace
