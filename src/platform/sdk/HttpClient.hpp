#pragma once

#include <functional>
#include <string>

// Sends HTTP GET requests without holding up the game: the request runs in the
// background and its completion comes back on the main thread (as a task of the
// engine's queue).
class HttpClient {
public:
    struct Response {
        bool ok = false;     // a 2xx answer whose body arrived whole
        long status = 0;     // the HTTP status, 0 when no answer came
        std::string body;    // the answer's body (also of an error status)
        std::string error;   // what went wrong, empty when ok
    };
    using Completion = std::function<void(const Response&)>;

    virtual ~HttpClient() = default;

    // Starts a GET of `url`; `done` runs once, on the main thread, when it has
    // finished or failed (a malformed address fails the same way).
    virtual void get(const std::string& url, Completion done) = 0;

    // The one in the running engine's services; nullptr when the run has none.
    static HttpClient* current();
};
