#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parameters of one analytics event: text names mapped to text values,
// kept in the order they were added. A name appears at most once.
class EventParams {
public:
    using Entry = std::pair<std::string, std::string>;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries);  // add() for each, in order

    // Appends a parameter. Throws std::invalid_argument when the name is
    // already there (the event would be ambiguous); the map is then unchanged.
    void add(std::string name, std::string value);

    const std::string* find(std::string_view name) const;  // nullptr when absent
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool operator==(const EventParams& other) const = default;

private:
    std::vector<Entry> entries_;
};
