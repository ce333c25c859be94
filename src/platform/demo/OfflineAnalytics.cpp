#include "platform/demo/OfflineAnalytics.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/demo/EventJournal.hpp"
#include "platform/demo/EventStore.hpp"
#include "platform/demo/EventUploader.hpp"
#include "platform/engine/Log.hpp"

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
        return;
    }
    if (uploader_ != nullptr) uploader_->notify();
}

std::string OfflineAnalytics::utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}
