/*
 * Implements three analytics interfaces in one object and gathers their events into a single list,
 * so a test can check order across services as well as content. The event-sending overrides all
 * pass through record, which either throws or appends. Setup and receipt calls are accepted and
 * leave no trace.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"

// Stands in for the three analytics services and keeps every event they are
// sent, in order, each with the service it went to.
class EventRecorder : public Attribution, public SocialNetwork, public GameAnalytics {
public:
    struct Event {
        std::string service;  // "attribution", "social" or "progression"
        std::string name;
        EventParams params;
    };
    std::vector<Event> events;
    bool failing = false;  // every send throws

    // The events with that name, in order.
    std::vector<Event> named(const std::string& name) const {
        // Returns copies, so the result stays valid when later events make the list grow.
        std::vector<Event> out;
        for (const auto& e : events) {
            // The match is exact: a progression event is stored as status, colon, progression, and
            // must be asked for in that form.
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    void setDevKey(const std::string&) override {}
    void setAppID(const std::string&) override {}
    void initSDK(const std::string&, const std::string&) override {}
    void sendEvent(const std::string& eventName, const EventParams& params) override { record("attribution", eventName, params); }
    void setValidationListener(const std::string&, const std::string&, const std::string&) override {}
    void validateReceipt(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const EventParams&) override {}

    void init() override {}
    // Ready from the start, so a caller that checks first need not call init.
    bool isInitialized() const override { return true; }
    // The optional number is dropped, so tests cannot see it here.
    void logAppEvent(const std::string& eventName, std::optional<float>, const EventParams& params) override {
        record("social", eventName, params);
    }

    void initialize() override {}
    void newProgressionEvent(ProgressionStatus status, const std::string& progression) override {
        record("progression", std::string(progressionStatusName(status)) + ":" + progression, {});
    }
    void newProgressionEvent(ProgressionStatus status, const std::string& progression, int score) override {
        record("progression", std::string(progressionStatusName(status)) + ":" + progression,
               {{"score", std::to_string(score)}});
    }

private:
    void record(const char* service, const std::string& name, const EventParams& params) {
        // Throws before storing, so a failed send never appears in events.
        if (failing) throw std::runtime_error("service down");
        events.push_back({service, name, params});
    }
};
