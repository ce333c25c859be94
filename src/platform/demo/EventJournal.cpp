/*
 * Holds recorded events in one process-wide queue, built on first use and guarded by a mutex,
 * until a reader drains it as JSON. Recording appends at the back and, once the queue is full,
 * lets the front entry go; taking or clearing empties the queue and re-arms the one-time overflow
 * message. The on/off flag is atomic because recording checks it before taking the lock.
 */
#include "platform/demo/EventJournal.hpp"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "platform/engine/Log.hpp"

namespace {
struct Entry {
    std::string sink;
    std::string name;
    EventParams params;
};

struct JournalState {
    std::mutex mutex;
    std::deque<Entry> entries;
    // Set by the first drop and reset by a take or a clear, so a long overflow logs one line
    // instead of one per event.
    bool overflowing = false;
    std::atomic<bool> enabled{true};
};

JournalState& state() {
    static JournalState s;
    return s;
}
}  // namespace

void EventJournal::record(std::string_view sink, std::string_view name, const EventParams& params) {
    auto& s = state();
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    // Carried out of the locked block so that the log line is written with the mutex released.
    bool firstDrop = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.entries.size() >= kCapacity) {
            s.entries.pop_front();
            firstDrop = !s.overflowing;
            s.overflowing = true;
        }
        s.entries.push_back(Entry{std::string(sink), std::string(name), params});
    }
    if (firstDrop)
        Log::write("event journal: more than " + std::to_string(kCapacity) +
                   " events not taken; the oldest are dropped from the journal (the event store keeps them)");
}

nlohmann::ordered_json EventJournal::takeSinceLastCall() {
    std::deque<Entry> taken;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short: the JSON is built from the local deque while other
        // threads go on recording.
        taken.swap(s.entries);
        s.overflowing = false;
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& e : taken) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : e.params) params[name] = value;
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["sink"] = std::move(e.sink);
        item["name"] = std::move(e.name);
        item["params"] = std::move(params);
        out.push_back(std::move(item));
    }
    return out;
}

std::size_t EventJournal::waiting() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

void EventJournal::setEnabled(bool enabled) {
    state().enabled = enabled;
    if (!enabled) clear();
}

void EventJournal::clear() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.overflowing = false;
}
