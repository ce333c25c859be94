/*
 * An analytics event goes to the journal first, then to the store when one is set and keeping is
 * on, and the uploader is woken only after a successful append. record() and flush() share one
 * failure flag, so a run of failures logs one warning and the first success after it logs one
 * recovery.
 */
#include "platform/demo/OfflineAnalytics.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/demo/EventJournal.hpp"
#include "platform/demo/EventStore.hpp"
#include "platform/demo/EventUploader.hpp"
#include "platform/engine/Log.hpp"

void OfflineAnalytics::flush() {
    if (store_ == nullptr) return;
    try {
        store_->flush();
        if (storeFailing_) Log::write("analytics events are being stored again");
        storeFailing_ = false;
    } catch (const std::exception& e) {
        if (!storeFailing_) Log::write(std::string("warning: analytics events could not be stored: ") + e.what());
        storeFailing_ = true;
    }
}

void OfflineAnalytics::record(std::string_view sink, std::string_view name, const EventParams& params) {
    EventJournal::record(sink, name, params);
    if (store_ == nullptr || !keepForUpload_) return;
    try {
        store_->append(sink, utcNow(), name, params);
        if (storeFailing_) Log::write("analytics events are being stored again");
        storeFailing_ = false;
    } catch (const std::exception& e) {
        if (!storeFailing_)
            Log::write(std::string("warning: analytics event \"") + std::string(name) + "\" could not be stored: " +
                       e.what());
        storeFailing_ = true;
        // The event is not in the store, so there is nothing new for the uploader to fetch.
        return;
    }
    if (uploader_ != nullptr) uploader_->notify();
}

std::string OfflineAnalytics::utcNow() { return EventStore::utcText(std::chrono::system_clock::now()); }
