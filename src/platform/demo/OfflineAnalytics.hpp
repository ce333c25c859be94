#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/EventParams.hpp"

class EventStore;
class EventUploader;

// Where the offline analytics services put what they are sent: every event goes
// to the event journal and, when there is an event store, is stored there with a
// fresh id and the current UTC time; the uploader (if any) is then told.
// Main thread only.
class OfflineAnalytics {
public:
    OfflineAnalytics() = default;  // journal only: nothing is kept on disk
    // Neither is owned; both must outlive this object. Either may be null.
    OfflineAnalytics(EventStore* store, EventUploader* uploader) : store_(store), uploader_(uploader) {}

    // One event sent to `sink` (the class name of the game's sink, e.g.
    // "AppsFlyerController"). A store that cannot be written is logged once per
    // run of failures; the journal still gets the event.
    void record(std::string_view sink, std::string_view name, const EventParams& params);

    EventStore* store() const { return store_; }

    // Writes the events the store holds in memory to its file (see
    // EventStore::flush); a failure is logged like one of record().
    void flush();

    // After a refusal of analytics consent events reach the journal only: nothing
    // is kept to be uploaded later.
    void setKeepForUpload(bool keep) { keepForUpload_ = keep; }

    // The current UTC time as stored with an event: "2026-03-14T09:30:00.125Z".
    static std::string utcNow();

private:
    EventStore* store_ = nullptr;
    EventUploader* uploader_ = nullptr;
    bool storeFailing_ = false;
    bool keepForUpload_ = true;
};
