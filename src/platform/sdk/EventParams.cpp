/*
 * Fills and searches an event's parameter list; the constructor goes through add(), so a repeated
 * name in its list throws as well.
 */
#include "platform/sdk/EventParams.hpp"

#include <stdexcept>

EventParams::EventParams(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) add(name, value);
}

void EventParams::add(std::string name, std::string value) {
    // Tested before the append, so a throw leaves the entries untouched.
    if (find(name) != nullptr) throw std::invalid_argument("event parameter \"" + name + "\" is already set");
    entries_.emplace_back(std::move(name), std::move(value));
}

// Scans in insertion order; the pointer refers into the vector, so a later add() may invalidate
// it.
const std::string* EventParams::find(std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (key == name) return &value;
    }
    return nullptr;
}
