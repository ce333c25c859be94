#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/sdk/HttpClient.hpp"
#include "platform/values/DateTime.hpp"

// Polls a time server over HTTP and keeps the last time it answered, with its
// own readiness test and error text. The game's clock does not use it; callers
// that want the server's time read a worker directly.
//
// A worker keeps at most one request in flight: while one is open, the next
// interval starts none, so a slow server never piles requests up and an older
// answer never overwrites a newer one.
class ServerWorker : public Component {
public:
    std::string url;
    std::string serverRespond;
    bool respondReceived = false;
    bool serverError = false;
    bool parseCompletedSuccessfully = false;
    bool dateTimeParseError = false;
    std::string errorString;
    std::string www;  // the address of the request most recently sent
    DateTime serverDateTime;
    float updateDT = 0;
    float updateInterval = 10;
    bool isPaused = false;

    ServerWorker();
    ~ServerWorker() override;

    void awake() override;
    void update(float dt) override;
    void onApplicationFocus(bool hasFocus) override;

    bool isReady() const;
    void reset();
    std::string getErrorString(int index) const;

    bool requestInFlight() const { return inFlight_; }
    int requestsSent() const { return sent_; }

    // The time server's answer ("12/17/2020 6:25:41 PM") as a date-time; on
    // failure nullopt and `error` says why.
    static std::optional<DateTime> parseAnswer(const std::string& answer, std::string* error);

private:
    void fetch();
    void completed(const HttpClient::Response& response);

    bool inFlight_ = false;
    int sent_ = 0;
    std::shared_ptr<ServerWorker*> self_;  // completions reach the worker only while it lives
};
