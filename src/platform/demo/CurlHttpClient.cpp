/*
 * Performs GET requests one at a time on a worker thread and hands each result to the poster given
 * at construction. get() queues a request and wakes run(), which fetches it with the mutex
 * released, so callers can keep queueing during a slow transfer. The mutex guards the queue; stop_
 * is atomic because the transfer callback reads it without the lock. Destruction aborts the
 * running transfer and drops waiting requests without calling their completions.
 */
#include "platform/demo/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <stdexcept>

#include "platform/engine/Engine.hpp"

namespace {

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// Returning less than n makes curl fail the transfer. With a cap of 100 and 90 bytes held, a chunk
// of 10 fits, while one of 20 is refused whole.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    t->body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stop->load() ? 1 : 0;  // non-zero aborts the transfer
}

void initialiseCurlOnce() {
    // The static runs once even with several threads; a failure is remembered, so later clients
    // throw too.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok) throw std::runtime_error("libcurl could not be initialised");
}

}  // namespace

CurlHttpClient::CurlHttpClient(Config config, Poster toMainThread)
    : config_(config), toMainThread_(std::move(toMainThread)) {
    if (config_.timeout.count() <= 0) throw std::invalid_argument("CurlHttpClient: the time limit must be positive");
    if (config_.maxBodyBytes == 0) throw std::invalid_argument("CurlHttpClient: the body cap must be positive");
    if (!toMainThread_) throw std::invalid_argument("CurlHttpClient: a poster to the main thread is needed");
    initialiseCurlOnce();
    // Started last, so a failed check above leaves no thread to join.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        // Under the lock: a worker that has just found nothing to do and is
        // about to sleep would otherwise miss the wake-up and never return.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

CurlHttpClient::Poster CurlHttpClient::postToEngine() {
    Tasks& tasks = Engine::current().tasks();
    // Holds a reference to the engine's task queue, which must outlive the returned poster.
    return [&tasks](std::function<void()> task) { tasks.post(std::move(task)); };
}

void CurlHttpClient::get(const std::string& url, Completion done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Request{url, std::move(done)});
    }
    wake_.notify_one();
}

void CurlHttpClient::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_.load() || !queue_.empty(); });
            // Stopping wins over requests still queued.
            if (stop_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        Response response = fetch(request.url);
        // A transfer cut short by the destructor is not reported.
        if (stop_) return;
        if (request.done) {
            toMainThread_([done = std::move(request.done), response = std::move(response)] { done(response); });
        }
    }
}

HttpClient::Response CurlHttpClient::fetch(const std::string& url) {
    Response r;
    CURL* easy = curl_easy_init();
    if (!easy) {
        r.error = "the request could not be set up";
        return r;
    }
    Transfer t;
    t.cap = config_.maxBodyBytes;
    t.stop = &stop_;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(config_.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(config_.timeout.count()));
    // Stops early when the server announces its size; collect covers answers that don't.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(config_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // Without this curl never calls progress, and the destructor would wait for the transfer to
    // end.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(easy);

    r.body = std::move(t.body);
    // Tested first, because a refusal by collect reaches here as a plain write error.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(config_.maxBodyBytes) + " bytes";
        r.body.clear();
    } else if (result != CURLE_OK) {
        r.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result));
    } else if (r.status < 200 || r.status >= 300) {
        // Redirects are already followed, so this is the last status; a 404 keeps its body but
        // leaves ok unset.
        r.error = "HTTP/1.1 " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    return r;
}
