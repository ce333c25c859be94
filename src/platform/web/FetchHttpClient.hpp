#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>

#include "platform/sdk/HttpClient.hpp"

// HTTP GET through the browser's fetch(). The page's event loop does the waiting,
// so the game needs no thread for it; each completion is handed to the game's
// frame through the poster. Each request has a time limit (an AbortController)
// and a cap on the body it accepts, and only http:// and https:// addresses are
// asked for (the browser follows redirects itself, to http(s) only). The browser's
// own rules hold on top: a page on http://127.0.0.1 reaches another origin only
// where that origin allows it (CORS), and fails otherwise like a lost connection.
class FetchHttpClient : public HttpClient {
public:
    using Poster = std::function<void(std::function<void()>)>;

    FetchHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes, Poster toMainThread);
    // Requests in flight are forgotten: their completions never run.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void get(const std::string& url, Completion done) override;

    // Called by the page when a fetch has finished (ok: a 2xx answer read whole).
    void finished(int id, long status, bool ok, std::string body, std::string error);

private:
    std::chrono::milliseconds timeout_;
    std::size_t maxBodyBytes_;
    Poster toMainThread_;
    int nextId_ = 1;
    std::map<int, Completion> inFlight_;
};
