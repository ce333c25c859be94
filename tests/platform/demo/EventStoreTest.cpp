/*
 * Tests EventStore against real database files in a temporary folder. append queues an event in
 * memory and returns its id; a flush, a later append or closing the store writes the queue to the
 * file, and markUploaded takes events out of the pending set while all still returns them. Opening
 * does the housekeeping: it sets a damaged file aside, deletes old uploaded events and cuts an
 * overlong waiting list. Tests of reopening therefore close the first store, by scope or reset,
 * before they open the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/demo/EventStore.hpp"
#include "platform/engine/Log.hpp"
#include "support/TempFolder.hpp"

namespace {
class EventStoreTest : public ::testing::Test {
protected:
    EventStoreTest() { Log::setEchoToStderr(false); }
    ~EventStoreTest() override { Log::setEchoToStderr(true); }

    // EXPECT is used because gtest's fatal ASSERT macros need a function that returns void; on
    // failure the caller gets a null pointer.
    std::unique_ptr<EventStore> open() {
        auto opened = EventStore::open(folder / EventStore::kFileName);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    TempFolder folder;
    LogCapture log;
};

// 32 lower-case hex digits, which is 128 bits written as text.
bool isHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(EventStoreTest, EveryEventGetsItsOwnRandomId) {
    auto store = open();
    std::set<std::string> ids;
    for (int i = 0; i < 500; ++i) {
        std::string id = store->append("FBController", "2026-03-14T09:30:00.000Z", "good_launch", {{"player_level", "1"}});
        EXPECT_TRUE(isHexId(id)) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so 500 entries mean no two ids were the same, though the events'
    // contents are identical.
    EXPECT_EQ(ids.size(), 500u);
    EXPECT_EQ(store->size(), 500u);
}

TEST_F(EventStoreTest, EventsReachTheFileTogetherAtAFlushAndWhenTheStoreCloses) {
    auto store = open();
    auto reader = open();  // another connection to the same file, as a tool would read it
    store->append("FBController", "2026-03-14T09:30:00.000Z", "a", {});
    store->append("FBController", "2026-03-14T09:30:00.010Z", "b", {{"n", "1"}});
    // Depends on both appends falling within a tenth of a second; a later one would write the
    // queue by itself.
    EXPECT_EQ(store->queued(), 2u);
    EXPECT_EQ(reader->size(), 0u) << "queued in memory until the flush";
    store->flush();
    EXPECT_EQ(store->queued(), 0u);
    EXPECT_EQ(reader->size(), 2u);

    store->append("GameAnalytics", "2026-03-14T09:30:00.020Z", "c", {});
    EXPECT_EQ(store->pendingCount(), 3u) << "the store's own reads see what is queued";
    store->append("GameAnalytics", "2026-03-14T09:30:00.030Z", "d", {});
    // d was queued after the store's last read, so it is left to the destructor to bring it to the
    // file.
    store.reset();
    auto all = reader->all();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].name, "d") << "closing writes the rest";
    EXPECT_EQ(all[1].params, (EventParams{{"n", "1"}}));
}

TEST_F(EventStoreTest, AnEventQueuedForATenthOfASecondGoesToTheFileWithTheNextOne) {
    auto store = open();
    auto reader = open();
    store->append("FBController", "t", "first", {});
    // 120 ms passes the 100 ms mark, so the next append finds an old entry and writes both events
    // at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    store->append("FBController", "t", "second", {});
    EXPECT_EQ(store->queued(), 0u);
    EXPECT_EQ(reader->size(), 2u);
}

TEST_F(EventStoreTest, EventsAndTheirUploadMarksSurviveReopening) {
    std::string first, second, third;
    {
        auto store = open();
        first = store->append("AppsFlyerController", "2026-03-14T09:30:00.125Z", "go_attempts",
                              {{"player_level", "10"}, {"cash_balance", "1500.25"}, {"gauge", "0.9"}});
        // Uploaded an hour ago: recent enough to be kept.
        const std::string recent = EventStore::utcText(std::chrono::system_clock::now() - std::chrono::hours(1));
        second = store->append("FBController", recent, "af_login", {});
        third = store->append("GameAnalytics", "2026-03-14T09:30:02.000Z", "Complete:game", {{"score", "7590"}});
        // The unknown id must be passed over without stopping the valid one beside it from being
        // marked.
        store->markUploaded({second, "not-an-id"});
    }
    auto store = open();
    auto all = store->all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, first);
    EXPECT_EQ(all[0].sink, "AppsFlyerController");
    EXPECT_EQ(all[0].time, "2026-03-14T09:30:00.125Z");
    EXPECT_EQ(all[0].name, "go_attempts");
    // Parameters come back in the order they were added, not sorted.
    EXPECT_EQ(all[0].params, (EventParams{{"player_level", "10"}, {"cash_balance", "1500.25"}, {"gauge", "0.9"}}));
    EXPECT_FALSE(all[0].uploaded);
    EXPECT_TRUE(all[1].uploaded);
    EXPECT_TRUE(all[1].params.empty());

    auto pending = store->pending(10);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, first);
    EXPECT_EQ(pending[1].id, third);
    // The argument caps how many come back: two wait here, but one is returned.
    EXPECT_EQ(store->pending(1).size(), 1u);
    EXPECT_EQ(store->pendingCount(), 2u);
}

TEST_F(EventStoreTest, TextThatLooksLikeSqlOrJsonIsStoredAsIs) {
    auto store = open();
    // Holds a quote, a statement end, a comment start and braces, and goes into sink, name,
    // parameter key and value alike, so text pasted into SQL or JSON without binding or escaping
    // would show up.
    const std::string nasty = "x'); DROP TABLE events; --\"}{";
    store->append(nasty, "t", nasty, {{nasty, nasty}});
    auto all = store->all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].sink, nasty);
    EXPECT_EQ(all[0].name, nasty);
    EXPECT_EQ(all[0].params, (EventParams{{nasty, nasty}}));
}

TEST_F(EventStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    {
        std::ofstream out(folder / EventStore::kFileName, std::ios::binary);
        // 8192 bytes of x lack the SQLite file header, so the file can't be read as a database.
        out << std::string(8192, 'x');
    }
    auto opened = EventStore::open(folder / EventStore::kFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_NE(opened.notices[0].find("moved to"), std::string::npos);
    auto aside = folder.filesStartingWith("events.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::read(folder / aside[0]), std::string(8192, 'x'));  // kept, not deleted
    EXPECT_EQ(opened.store->size(), 0u);
    opened.store->append("FBController", "t", "af_login", {});
    EXPECT_EQ(opened.store->size(), 1u);
}

// Damaged again and again within one second: every damaged copy is kept.
TEST_F(EventStoreTest, SeveralCorruptFilesInOneSecondAreEachKept) {
    for (int i = 0; i < 3; ++i) {
        {
            std::ofstream out(folder / EventStore::kFileName, std::ios::binary | std::ios::trunc);
            // The rounds write a, b and c, so a copy overwritten by a later one would leave fewer
            // than three distinct contents.
            out << std::string(8192, static_cast<char>('a' + i));
        }
        // The store closes at the end of each round, so the next round damages a file this test no
        // longer holds open.
        auto opened = EventStore::open(folder / EventStore::kFileName);
        ASSERT_TRUE(opened.store) << opened.error;
    }
    auto aside = folder.filesStartingWith("events.db.corrupt-");
    std::set<std::string> contents;
    for (const auto& name : aside) {
        // SQLite's -wal and -shm side files may sit under the same prefix; they aren't copies of
        // the damaged database, so they are left out.
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            contents.insert(TempFolder::read(folder / name));
        }
    }
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(EventStoreTest, AFolderThatCannotHoldTheFileIsAClearError) {
    auto opened = EventStore::open(folder / "missing" / "deeper" / EventStore::kFileName);
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("could not open analytics event file"), std::string::npos) << opened.error;
}
// Uploaded events older than a week go when the store opens; waiting ones
// never go for their age, only the oldest when too many wait.
TEST_F(EventStoreTest, OpeningDeletesUploadedEventsOlderThanAWeek) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Eight and six days lie on either side of the seven-day limit, with a day to spare for the
    // test's own running time.
    const std::string old = EventStore::utcText(now - hours(24 * 8));
    const std::string recent = EventStore::utcText(now - hours(24 * 6));
    std::string oldUploaded, oldWaiting, recentUploaded;
    {
        auto store = open();
        oldUploaded = store->append("FBController", old, "go_attempts", {});
        oldWaiting = store->append("FBController", old, "go_attempts", {});
        recentUploaded = store->append("FBController", recent, "go_attempts", {});
        store->markUploaded({oldUploaded, recentUploaded});
    }
    auto store = open();
    std::vector<std::string> kept;
    for (const auto& e : store->all()) kept.push_back(e.id);
    EXPECT_EQ(kept, (std::vector<std::string>{oldWaiting, recentUploaded}));
    EXPECT_TRUE(log.contains("deleted 1 uploaded events older than 7 days"));
}

TEST_F(EventStoreTest, AtMostTheLimitWaitAndTheOldestAreDroppedWithALogLine) {
    EventStore::Limits limits;
    limits.maxWaiting = 10;
    limits.dropAtOnce = 3;
    auto opened = EventStore::open(folder / EventStore::kFileName, limits);
    ASSERT_TRUE(opened.store) << opened.error;
    auto& store = *opened.store;
    std::vector<std::string> ids;
    // The name uses the size before the push, so event eN has its id at ids[N], which the checks
    // below rely on.
    auto add = [&] { ids.push_back(store.append("FBController", "2026-12-01T00:00:00.000Z", "e" + std::to_string(ids.size()), {})); };
    for (int i = 0; i < 10; ++i) add();
    store.markUploaded({ids[0], ids[0]});  // marked twice: one fewer waiting
    add();
    // Eleven appended less one uploaded is ten, which equals the limit; dropping begins above it.
    EXPECT_FALSE(log.contains("dropped")) << "10 wait: none dropped yet";
    EXPECT_EQ(store.pendingCount(), 10u);

    add();
    EXPECT_TRUE(log.contains("more than 10 events waiting to be uploaded; dropped the 3 oldest"));
    auto pending = store.pending(100);
    // The twelfth append makes 11 wait; dropping 3 leaves 8, e4 to e11. With the uploaded e0 the
    // file holds 9.
    ASSERT_EQ(pending.size(), 8u);
    EXPECT_EQ(pending.front().id, ids[4]) << "e1 to e3 are dropped, the uploaded e0 stays";
    EXPECT_EQ(pending.back().id, ids[11]);
    EXPECT_EQ(store.size(), 9u);
    // Closes the file before it is reopened; the reference store must not be used from here on.
    opened.store.reset();

    // A file with more waiting than the limit is cut down when it opens.
    limits.maxWaiting = 5;
    auto again = EventStore::open(folder / EventStore::kFileName, limits);
    ASSERT_TRUE(again.store) << again.error;
    // Eight waited and the limit is now five, so e4 to e6 go and e7 is the oldest left.
    EXPECT_EQ(again.store->pendingCount(), 5u);
    EXPECT_EQ(again.store->pending(1).front().id, ids[7]);
}

}  // namespace
