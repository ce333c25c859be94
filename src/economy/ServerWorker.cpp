/*
 * Asks a web address for the time at intervals and turns the answer into a DateTime. update paces
 * the requests and fetch sends them; the HTTP callback hands the answer to completed, which lets
 * parseAnswer read it and records the outcome in flags. isReady combines those flags, as
 * respondReceived is also set on failure. Losing focus pauses the worker and clears its results.
 */
#include "economy/ServerWorker.hpp"

#include <exception>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"

namespace {

// Empty pieces are kept and there is at least one piece, so an empty answer fails the size test in
// parseAnswer.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == by) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}

}  // namespace

ServerWorker::ServerWorker() : self_(std::make_shared<ServerWorker*>(this)) {}

// Callbacks hold only a weak_ptr to self_, so an answer that arrives after this finds it expired
// or null and is dropped.
ServerWorker::~ServerWorker() { *self_ = nullptr; }

void ServerWorker::awake() {
    reset();
    isPaused = false;
}

// inFlight_ is left alone, since a request sent before a pause is still open. With updateDT at 0,
// the first update after the pause can fetch at once.
void ServerWorker::reset() {
    serverRespond.clear();
    errorString.clear();
    respondReceived = false;
    serverError = false;
    parseCompletedSuccessfully = false;
    dateTimeParseError = false;
    updateDT = 0;
}

bool ServerWorker::isReady() const {
    return respondReceived && !serverError && !dateTimeParseError && parseCompletedSuccessfully;
}

std::string ServerWorker::getErrorString(int index) const {
    try {
        return "worker " + TextFormat::toString(index) + " : " + errorString + "\n";
    } catch (const std::exception&) {
        return {};
    }
}

void ServerWorker::onApplicationFocus(bool hasFocus) { isPaused = !hasFocus; }

void ServerWorker::update(float dt) {
    if (isPaused) {
        reset();
        return;
    }
    updateDT -= dt;
    if (updateDT > 0) return;
    updateDT = updateInterval;
    if (inFlight_) return;  // one request at a time: the open one still counts
    fetch();
}

void ServerWorker::fetch() {
    HttpClient* http = HttpClient::current();
    if (!http) {
        respondReceived = true;
        parseCompletedSuccessfully = false;
        serverError = true;
        errorString = "no HTTP client in this run of the game";
        return;
    }
    www = url;
    // Set before get is called: if the client answered within that call, setting it afterwards
    // would undo the false from completed and block all later requests.
    inFlight_ = true;
    ++sent_;
    std::weak_ptr<ServerWorker*> weak = self_;
    http->get(url, [weak](const HttpClient::Response& response) {
        if (auto self = weak.lock(); self && *self) (*self)->completed(response);
    });
}

void ServerWorker::completed(const HttpClient::Response& response) {
    inFlight_ = false;
    respondReceived = true;
    // Cleared first, so an earlier success does not outlive a failed request. serverDateTime keeps
    // the last time that was read.
    parseCompletedSuccessfully = false;
    if (!response.ok) {
        serverError = true;
        errorString = response.error;
        return;
    }
    serverRespond = response.body;
    std::string why;
    if (auto t = parseAnswer(serverRespond, &why)) {
        serverDateTime = *t;
        parseCompletedSuccessfully = true;
        dateTimeParseError = false;
        errorString.clear();
    } else {
        parseCompletedSuccessfully = false;
        dateTimeParseError = true;
        errorString = why;
    }
}

// Rearranges the answer so the year comes first. "7/15/2024 3:45:10 PM" splits by slash into "7",
// "15" and "2024 3:45:10 PM", and by space into the date, "3:45:10" and "PM", which gives
// "2024-7-15 3:45:10 PM". Only piece counts and the year's length are tested here; DateTime::parse
// judges the rest.
std::optional<DateTime> ServerWorker::parseAnswer(const std::string& answer, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<DateTime> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::vector<std::string> bySlash = split(answer, '/');
    if (bySlash.size() < 3) return fail("the answer '" + answer + "' has fewer than three '/' pieces");
    if (bySlash[2].size() < 4) return fail("the answer '" + answer + "' has no four-digit year");
    const std::vector<std::string> bySpace = split(answer, ' ');
    if (bySpace.size() < 3) return fail("the answer '" + answer + "' has fewer than three fields");
    const std::string text =
        bySlash[2].substr(0, 4) + "-" + bySlash[0] + "-" + bySlash[1] + " " + bySpace[1] + " " + bySpace[2];
    std::string why;
    if (auto t = DateTime::parse(text, &why)) return t;
    return fail(why);
}
