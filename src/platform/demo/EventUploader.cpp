/*
 * Sends waiting events from the store to an HTTP collector on one worker thread, batch by batch,
 * and marks a batch uploaded only after a 2xx answer. The stop, pause and notify flags and the
 * status are shared under one mutex, which the worker releases during store and network work. An
 * idle worker is woken by the condition variable, one in mid-request by curl's own wakeup. A batch
 * whose answer or marking fails stays waiting and goes out again with the same ids.
 */
#include "platform/demo/EventUploader.hpp"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "platform/demo/EventStore.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

namespace {
// If the initializer throws, call_once leaves the flag unset, so a later uploader tries again.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("the HTTP library could not be started");
    });
}

bool isHttpUrl(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p(prefix);
        return url.size() > p.size() &&
               std::equal(p.begin(), p.end(), url.begin(), [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return starts("http://") || starts("https://");
}

// Claiming the full size tells curl that the data was consumed; a smaller number would fail the
// transfer. Without a callback curl would write the answer to standard output.
std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

EventUploader::EventUploader(EventStore& store, Config config, Poster toMainThread)
    : store_(store), config_(std::move(config)), toMainThread_(std::move(toMainThread)), paused_(config_.startPaused) {
    // With no URL there is neither a worker nor a curl handle, which is why stop() checks
    // joinable() and the others check multi_.
    if (config_.url.empty()) return;
    if (!isHttpUrl(config_.url))
        throw std::invalid_argument("analytics collector URL must start with http:// or https://");
    if (config_.batchSize == 0) throw std::invalid_argument("analytics upload batch size must be at least 1");
    if (config_.firstRetryDelay.count() <= 0 || config_.maxRetryDelay < config_.firstRetryDelay ||
        config_.requestTimeout.count() <= 0 || config_.idleCheck.count() <= 0)
        throw std::invalid_argument(
            "analytics upload delays must be positive, and the longest back-off at least the first");
    initCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("the HTTP library could not make a connection pool");
    // Started last, because the worker uses the checked configuration and multi_ right away.
    worker_ = std::thread([this] { run(); });
}

// The worker must be joined before the handle it uses is cleaned up.
EventUploader::~EventUploader() {
    stop();
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The flag is set under the mutex so that the worker cannot miss it between testing its condition
// and going to sleep. Both wakeups are sent because the worker may be waiting on either. A second
// call finds nothing to join and returns.
void EventUploader::stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
}

// Returns without waiting for the worker. A request in flight is given up at its next check in
// post(), and its batch stays waiting in the store.
void EventUploader::pause() {
    {
        std::lock_guard lock(mutex_);
        paused_ = true;
    }
    if (multi_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void EventUploader::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
        // Makes the worker look at once for events stored during the pause, without waiting for
        // the idle check.
        notified_ = true;
    }
    wake_.notify_all();
}

bool EventUploader::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void EventUploader::notify() {
    {
        std::lock_guard lock(mutex_);
        notified_ = true;
    }
    wake_.notify_all();
}

EventUploader::Status EventUploader::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

// The returned function keeps a reference to the engine's task queue, so it may be called only
// while that engine lives.
EventUploader::Poster EventUploader::postToEngine() {
    Tasks& tasks = Engine::current().tasks();
    return [&tasks](std::function<void()> task) { tasks.post(std::move(task)); };
}

std::string EventUploader::batchJson(const std::vector<StoredEvent>& events) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& e : events) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : e.params) params[name] = value;
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["id"] = e.id;
        item["sink"] = e.sink;
        item["time"] = e.time;
        item["name"] = e.name;
        item["params"] = std::move(params);
        array.push_back(std::move(item));
    }
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Passes the line to the main thread to be logged. Callers release the mutex first, so the
// poster's code does not run under it.
void EventUploader::report(std::string line) {
    if (!toMainThread_) return;
    try {
        toMainThread_([line = std::move(line)] { Log::write(line); });
    } catch (...) {
        // A report that cannot be handed over is not worth stopping uploads for.
    }
}

void EventUploader::failed(const std::string& error) {
    // Copied out under the lock, so that report() can run after the lock is released.
    int streak;
    {
        std::lock_guard lock(mutex_);
        ++status_.failedAttempts;
        streak = ++status_.failingStreak;
        status_.lastError = error;
    }
    // One line per run of failures, not one per retry.
    if (streak == 1)
        report("warning: analytics upload failed (" + error + "); the events are kept and sent again later");
}

void EventUploader::succeeded(std::size_t events) {
    int streak;
    {
        std::lock_guard lock(mutex_);
        ++status_.batchesUploaded;
        status_.eventsUploaded += events;
        streak = status_.failingStreak;
        status_.failingStreak = 0;
    }
    if (streak > 0) report("analytics upload works again");
}

// Each round waits for a notice or the idle check, then sends at most one batch. The lock is held
// between rounds and let go for the store and the network, so other threads can set flags
// meanwhile.
void EventUploader::run() {
    std::chrono::milliseconds backoff = config_.firstRetryDelay;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!notified_ || paused_) {
            wake_.wait_for(lock, config_.idleCheck, [this] { return stop_ || (notified_ && !paused_); });
            if (stop_) break;
            if (paused_) continue;
        }
        // Cleared before the store is read: a notice that comes during the upload sets it again
        // and causes another round.
        notified_ = false;
        lock.unlock();

        bool ok = true;
        bool more = false;
        try {
            std::vector<StoredEvent> batch = store_.pending(config_.batchSize);
            if (!batch.empty()) {
                Answer answer = post(batchJson(batch));
                if (answer.accepted) {
                    std::vector<std::string> ids;
                    ids.reserve(batch.size());
                    for (const auto& e : batch) ids.push_back(e.id);
                    store_.markUploaded(ids);
                    succeeded(ids.size());
                    // A full batch suggests that more is waiting. With a batch size of 100 and 250
                    // events, the rounds send 100, 100 and 50, and the last one ends the run.
                    more = batch.size() == config_.batchSize;
                } else if (!answer.stopped) {
                    ok = false;
                    failed(answer.error);
                }
            }
        } catch (const std::exception& e) {
            // Store errors take the same path as network ones. If marking fails after the
            // collector accepted the batch, the batch is sent again.
            ok = false;
            failed(e.what());
        }

        lock.lock();
        if (stop_) break;
        if (ok) {
            backoff = config_.firstRetryDelay;
            if (more) notified_ = true;  // the next batch at once
        } else {
            // Wait out the back-off; new events do not cut it short.
            wake_.wait_for(lock, backoff, [this] { return stop_; });
            // Doubled after the wait, so a first delay of 1 s with a maximum of 5 s waits 1, 2, 4,
            // 5, 5 s. Setting notified_ then retries without needing a new event.
            backoff = std::min(backoff * 2, config_.maxRetryDelay);
            notified_ = true;
        }
    }
}

// Sends one body and blocks until it is answered, times out or is given up. The request handle is
// new each time, while the shared multi handle keeps connections open for reuse.
EventUploader::Answer EventUploader::post(const std::string& body) {
    Answer answer;
    CURLM* multi = static_cast<CURLM*>(multi_);
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        answer.error = "could not make an HTTP request";
        return answer;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");  // send the body at once, no 100-continue round trip
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, config_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl keeps only the pointer, so the body must stay alive until the transfer is over; the
    // caller's string does.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(config_.requestTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config_.requestTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    curl_multi_add_handle(multi, easy);
    bool aborted = false;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running == 0) break;
        // Sleeps until there is network activity, a wakeup from stop() or pause(), or 200 ms have
        // passed; the flags are then read under the lock.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        std::lock_guard lock(mutex_);
        if (stop_ || paused_) {
            aborted = true;
            break;
        }
    }

    CURLcode result = CURLE_OK;
    bool finished = false;
    int queued = 0;
    // The message belongs to curl and is no longer valid once the handle is removed, so the result
    // is copied out here.
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
            finished = true;
        }
    }
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    // Freed last, because curl uses the header list without copying it.
    curl_slist_free_all(headers);

    // Tested first: a request given up on purpose is reported as stopped, so run() counts no
    // failure and starts no back-off.
    if (aborted) {
        answer.stopped = true;
    } else if (!finished) {
        answer.error = "the HTTP request did not finish";
    } else if (result != CURLE_OK) {
        answer.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result));
    } else if (code < 200 || code > 299) {
        answer.error = "the collector answered HTTP " + std::to_string(code);
    } else {
        answer.accepted = true;
    }
    return answer;
}
