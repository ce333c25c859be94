#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/sdk/EventParams.hpp"

// What the offline analytics services were sent during this run, for the
// headless driver's `events` command and for tests. In memory only; the event
// store keeps the lasting record.
class EventJournal {
public:
    // At most this many events wait to be taken; beyond that the oldest go
    // (written to the debug log once per overflow). A few hundred launches'
    // worth: a long driver run that never asks keeps a bounded few hundred KB.
    static constexpr std::size_t kCapacity = 1000;

    static void record(std::string_view sink, std::string_view name, const EventParams& params);

    // The events recorded since the last call, in the order sent, as one JSON
    // array: [{"sink": CLASS, "name": NAME, "params": {NAME: TEXT, ...}}, ...],
    // each object's members and parameters in that order.
    static nlohmann::ordered_json takeSinceLastCall();

    static std::size_t waiting();
    static void clear();

    // Off, nothing is recorded (the window, where nothing reads the journal);
    // on by default.
    static void setEnabled(bool enabled);
};
