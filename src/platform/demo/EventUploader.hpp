#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class EventStore;
struct StoredEvent;

// Uploads the stored analytics events to a collector, on a worker thread of its
// own, so the game thread never waits on the network.
//
// Each request is an HTTP POST of a JSON array, oldest first, of
//   {"id": ..., "sink": ..., "time": ..., "name": ..., "params": {...}}
// with at most batchSize events. Only a 2xx answer marks a batch uploaded; on
// any other answer, a transport error or a timeout the same events are sent
// again (same ids) after a back-off that doubles from firstRetryDelay up to
// maxRetryDelay. Nothing is dropped: an event stays in the store, pending, until
// a collector accepted it; if the process dies during an upload, the next run
// sends those events again with their ids, so the collector can drop duplicates.
class EventUploader {
public:
    struct Config {
        std::string url;  // http:// or https:// collector; empty: nothing is uploaded
        std::size_t batchSize = 50;
        std::chrono::milliseconds firstRetryDelay{2000};
        std::chrono::milliseconds maxRetryDelay{300000};
        std::chrono::milliseconds requestTimeout{15000};
        // Pending events are looked for at least this often, besides notify().
        std::chrono::milliseconds idleCheck{60000};
        // Held until resume(): nothing is sent before the player's analytics consent.
        bool startPaused = false;
    };

    // Hands a report (a failing or recovered upload, for the debug log) to the
    // game's main thread.
    using Poster = std::function<void(std::function<void()>)>;

    struct Status {
        std::uint64_t batchesUploaded = 0;
        std::uint64_t eventsUploaded = 0;
        std::uint64_t failedAttempts = 0;
        int failingStreak = 0;  // failed attempts since the last success
        std::string lastError;  // of the latest failed attempt
    };

    // The store must outlive the uploader. With a URL the worker starts at once
    // and uploads whatever is pending. Throws std::invalid_argument for a URL
    // that is not http(s), a batch size of 0 or a delay that is not positive.
    EventUploader(EventStore& store, Config config, Poster toMainThread = {});
    // Stops the worker; an upload in flight is abandoned (its events stay pending).
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New events were stored: upload soon (unless waiting out a back-off).
    void notify();
    // Nothing more is sent until resume(); an upload in flight is abandoned (its
    // events stay pending). The events keep waiting in the store.
    void pause();
    // Sends what is pending, and what follows.
    void resume();
    bool paused() const;
    // Stops the worker for good (the destructor does the same): after it returns no
    // upload runs and nothing more is handed to the main thread.
    void stop();

    bool uploading() const { return worker_.joinable(); }  // a collector is configured
    Status status() const;
    const Config& config() const { return config_; }

    // A poster onto the main-thread task queue of the running Engine (call it on
    // the main thread; that Engine must outlive the uploader).
    static Poster postToEngine();

    // The request body for these events.
    static std::string batchJson(const std::vector<StoredEvent>& events);

private:
    struct Answer {
        bool accepted = false;
        bool stopped = false;  // abandoned because the uploader is going away or paused
        std::string error;
    };

    void run();
    Answer post(const std::string& body);
    void report(std::string line);
    void failed(const std::string& error);
    void succeeded(std::size_t events);

    EventStore& store_;
    Config config_;
    Poster toMainThread_;
    void* multi_ = nullptr;  // the worker's libcurl multi handle; woken by the destructor

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool paused_ = false;
    bool notified_ = true;  // the first pass looks for pending events at once
    Status status_;
    std::thread worker_;
};
