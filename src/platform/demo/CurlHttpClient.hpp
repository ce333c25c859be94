#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdk/HttpClient.hpp"

// HTTP GET with libcurl on a worker thread of its own. Requests run one after
// the other in the order asked; each has a time limit and a cap on the body it
// accepts, and only http:// and https:// addresses are followed (also on
// redirects). Completions are handed to the main thread through the poster.
class CurlHttpClient : public HttpClient {
public:
    struct Config {
        std::chrono::milliseconds timeout{10000};  // the whole request, connection included
        std::size_t maxBodyBytes = 64 * 1024;     // a longer answer is an error
    };
    // Hands a completion to the game's main thread.
    using Poster = std::function<void(std::function<void()>)>;

    // Throws std::invalid_argument for a time limit or body cap of 0.
    CurlHttpClient(Config config, Poster toMainThread);
    // Stops the worker: a request in flight is abandoned and its completion never runs.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, Completion done) override;

    // A poster onto the running Engine's task queue (that Engine must outlive the client).
    static Poster postToEngine();

private:
    struct Request {
        std::string url;
        Completion done;
    };
    void run();
    Response fetch(const std::string& url);

    Config config_;
    Poster toMainThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};
