/*
 * Runs each GET as a browser fetch tied to a numeric id. get() stores the completion under that id
 * and starts the script, which later calls rc_fetch_finished; that finds the client through live,
 * and finished() takes the completion out and posts it with the response. A refused address is
 * posted too, so completions reach the caller only through toMainThread_.
 */
#include "platform/web/FetchHttpClient.hpp"

#include <emscripten.h>

#include <stdexcept>
#include <utility>

namespace {

FetchHttpClient* live = nullptr;  // the page has one game, and so one client

// clang-format off
EM_JS(void, rc_fetch_start, (int id, const char* url, double timeoutMs, double maxBytes), {
    const address = UTF8ToString(url);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const done = (status, ok, body, error) => {
        clearTimeout(timer);
        const bytes = body || new Uint8Array(0);
        const buffer = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, buffer);
        const why = allocateUTF8(error || "");
        _rc_fetch_finished(id, status, ok ? 1 : 0, buffer, bytes.length, why);
        _free(buffer);
        _free(why);
    };
    fetch(address, {signal: abort.signal, redirect: "follow", credentials: "omit"})
        .then(async (answer) => {
            const length = Number(answer.headers.get("content-length") || 0);
            if (length > maxBytes) return done(answer.status, false, null, "the answer is longer than " + maxBytes + " bytes");
            const body = new Uint8Array(await answer.arrayBuffer());
            if (body.length > maxBytes) return done(answer.status, false, null, "the answer is longer than " + maxBytes + " bytes");
            done(answer.status, answer.ok, body, answer.ok ? "" : "HTTP status " + answer.status);
        })
        .catch((e) => done(0, false, null, abort.signal.aborted ? "timed out after " + timeoutMs + " ms" : String(e && e.message || e)));
});
// clang-format on

bool httpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void rc_fetch_finished(int id, int status, int ok, const char* body, int length,
                                                       const char* error) {
    // The script frees both buffers as soon as this returns, so they are copied into strings here.
    // The explicit length keeps zero bytes inside the body; without a live client the answer is
    // dropped.
    if (live) live->finished(id, status, ok != 0, std::string(body, static_cast<std::size_t>(length)), error);
}

FetchHttpClient::FetchHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes, Poster toMainThread)
    : timeout_(timeout), maxBodyBytes_(maxBodyBytes), toMainThread_(std::move(toMainThread)) {
    if (timeout.count() <= 0 || maxBodyBytes == 0)
        throw std::invalid_argument("HTTP time limit and body cap must be above 0");
    // Set last, so a constructor that throws leaves no pointer to an object that never came to
    // exist.
    live = this;
}

FetchHttpClient::~FetchHttpClient() {
    // A newer client may have taken over live, and must stay registered.
    if (live == this) live = nullptr;
}

void FetchHttpClient::get(const std::string& url, Completion done) {
    if (!httpAddress(url)) {
        Response r;
        r.error = "only http:// and https:// addresses are fetched";
        toMainThread_([done = std::move(done), r] { done(r); });
        return;
    }
    const int id = nextId_++;
    // Stored before the start, so that finished() has an entry to find whenever the script
    // reports.
    inFlight_[id] = std::move(done);
    rc_fetch_start(id, url.c_str(), static_cast<double>(timeout_.count()), static_cast<double>(maxBodyBytes_));
}

void FetchHttpClient::finished(int id, long status, bool ok, std::string body, std::string error) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    Completion done = std::move(it->second);
    // The entry goes before the post: a second report for the same id finds nothing, and a
    // completion that calls get() meets a map no longer in use here.
    inFlight_.erase(it);
    Response r;
    r.ok = ok;
    r.status = status;
    r.body = std::move(body);
    r.error = std::move(error);
    toMainThread_([done = std::move(done), r = std::move(r)] { done(r); });
}
