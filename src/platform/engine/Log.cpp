/*
 * Sends each line to stderr and then to the listeners in the order they were added, all from one
 * shared state. LogCapture is such a listener: it registers on construction, stores copies of the
 * lines and unregisters on destruction.
 */
#include "platform/engine/Log.hpp"

#include <cstdio>
#include <utility>

namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};
// Built on first use, so logging works even from static initialisers in other files.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(std::string_view line) {
    auto& s = state();
    if (s.echo) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // Copy: a listener may remove itself while being called.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) {
        // Calling an empty std::function would throw.
        if (fn) fn(line);
    }
}

int Log::addListener(Listener listener) {
    auto& s = state();
    // Ids are not reused, so a late removeListener cannot hit a newer listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    auto& l = state().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == id) {
            l.erase(it);
            return;
        }
    }
}

void Log::setEchoToStderr(bool on) { state().echo = on; }

LogCapture::LogCapture() : id_(Log::addListener([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::removeListener(id_); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}
