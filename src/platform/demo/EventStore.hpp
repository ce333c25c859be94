#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/EventParams.hpp"

struct sqlite3;
struct sqlite3_stmt;

// One analytics event as kept on disk.
struct StoredEvent {
    std::string id;    // 32 lowercase hex digits (128 random bits), given when stored
    std::string sink;  // who sent it: "AppsFlyerController", "FBController", "GameAnalytics"
    std::string time;  // UTC, "2026-03-14T09:30:00.125Z"
    std::string name;
    EventParams params;
    bool uploaded = false;
};

// The offline analytics event store: an SQLite database (WAL) in the save
// folder, normally "events.db". Every event is appended once with a fresh id;
// the uploader reads the pending ones and marks them uploaded after the
// collector accepted them, so an event sent again carries the same id.
//
// Written behind: append() queues the event in memory and the queue goes to
// the file in one transaction when flush() is called (the game does at each of
// its commits, at least every 0.1 s of real time while it runs), when the
// oldest queued event is 0.1 s old at the next append, when 500 are queued,
// before anything is read or changed, and when the store closes. Events are
// analytics, not the player's progress: the file is never synced
// (synchronous=OFF), so a killed game loses at most the events of its last
// 0.1 s; a power cut or a crash of the system may lose more, or damage the
// file, which is then moved aside at the next start.
//
// Bounded: opening deletes the uploaded events older than a week (by their
// time), and at most 50,000 events wait to be uploaded: beyond that the oldest
// waiting ones are dropped, 1,000 at a time, each drop written to the debug log.
// Its WAL stays under 1 MB.
//
// Thread-safe: the game thread appends while the uploader's worker reads and
// marks. Every statement is prepared with bound parameters.
//
// Table "events": seq INTEGER PRIMARY KEY AUTOINCREMENT (the order stored), id TEXT
// UNIQUE, sink, time, name TEXT, params TEXT (a JSON object in parameter order),
// uploaded INTEGER 0/1.
class EventStore {
public:
    static constexpr const char* kFileName = "events.db";

    struct Limits {
        std::size_t maxWaiting = 50'000;               // events not yet uploaded
        std::size_t dropAtOnce = 1'000;                // oldest waiting dropped when over maxWaiting
        std::chrono::hours keepUploaded{7 * 24};       // uploaded events older than this go at open
    };

    struct Opened {
        std::unique_ptr<EventStore> store;  // null when no store could be had
        std::string error;                  // why, when store is null
        std::vector<std::string> notices;   // things to tell the player (a corrupt file moved aside)
    };

    // Opens (creating) the database. A file that is not a usable database is
    // moved aside to "<name>.corrupt-<UTC timestamp>" (never deleted) and a fresh
    // one is started; that is reported in notices.
    static Opened open(const std::filesystem::path& file) { return open(file, Limits{}); }
    static Opened open(const std::filesystem::path& file, Limits limits);

    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Queues one event to be stored and returns its new id (should two random
    // ids ever clash, the later event is stored under a fresh one). Throws
    // std::runtime_error when a flush it started fails (the events stay queued).
    std::string append(std::string_view sink, std::string_view time, std::string_view name,
                       const EventParams& params);
    // Writes the queued events in one transaction. Throws std::runtime_error
    // when they cannot be written: they stay queued for the next try (at most
    // maxWaiting of them; beyond that the oldest are dropped with a log line).
    void flush();
    std::size_t queued() const;  // appended, not yet in the file

    // Not yet uploaded, oldest first, at most `limit`.
    std::vector<StoredEvent> pending(std::size_t limit) const;
    // Deletes every event not yet uploaded; returns how many went. Throws
    // std::runtime_error when that cannot be written (nothing changes).
    std::size_t deletePending();
    // Marks those ids uploaded, all in one transaction; unknown ids are ignored.
    // Throws std::runtime_error when the change cannot be written (nothing changes).
    void markUploaded(const std::vector<std::string>& ids);

    std::vector<StoredEvent> all() const;  // in the order stored
    std::size_t size() const;
    std::size_t pendingCount() const;

    const std::filesystem::path& file() const { return file_; }

    // A new random event id: 32 lowercase hex digits.
    static std::string newId();
    // A moment as stored: UTC, "2026-03-14T09:30:00.125Z".
    static std::string utcText(std::chrono::system_clock::time_point when);

private:
    explicit EventStore(std::filesystem::path file);

    std::vector<StoredEvent> select(sqlite3_stmt* statement, std::size_t limit) const;
    struct Queued {
        std::string id, sink, time, name, params;
    };
    void flushLocked() const;
    void flushBeforeReading() const noexcept;  // a failure leaves the queue for the next flush
    void prune();             // at open: old uploaded events, and waiting ones over the limit
    void dropOldestWaiting();  // when more than maxWaiting wait
    std::size_t count(sqlite3_stmt* statement) const;
    [[noreturn]] void fail(const char* what) const;

    std::filesystem::path file_;
    Limits limits_;
    std::size_t waiting_ = 0;  // events not yet uploaded, queued ones included
    mutable std::vector<Queued> queue_;
    std::chrono::steady_clock::time_point queuedSince_{};  // when the oldest queued event came
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* pending_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* mark_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* countPending_ = nullptr;
    sqlite3_stmt* deletePending_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* dropWaiting_ = nullptr;

    friend struct EventStoreOpener;
};
