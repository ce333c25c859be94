#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store/Stores.hpp"
#include "platform/values/Decimal.hpp"

// One value of the saved game, reached by its store key. It keeps no copy:
// every read asks the store and every write goes to it at once (the store
// commits the frame's writes to disk at the end of the frame).
template <class T>
class Saved {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, Decimal> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                  "the store holds int, float, double, decimal, bool and text");

public:
    constexpr explicit Saved(std::string_view key) : key_(key) {}

    std::string_view key() const { return key_; }

    T get() const { return Stores::game().template get<T>(key_, slot_); }

    // A text value read without a copy ("" when absent); valid until the next write to the store.
    std::string_view view() const requires std::is_same_v<T, std::string> {
        const std::string* text = Stores::game().template peek<std::string>(key_, slot_);
        return text ? std::string_view(*text) : std::string_view();
    }

    void set(const T& value) const { Stores::game().template set<T>(key_, value, slot_); }

    operator T() const { return get(); }  // NOLINT: reads like the plain property it stands for

    const Saved& operator=(const T& value) const {
        set(value);
        return *this;
    }
    Saved& operator=(const T& value) {
        set(value);
        return *this;
    }
    Saved& operator=(const Saved& other) {  // assigning one saved value to another copies the value, not the key
        set(other.get());
        return *this;
    }
    Saved(const Saved&) = delete;

private:
    std::string_view key_;
    mutable PreferencesStore::KeySlot slot_{};  // where the key is: no hash lookup per read
};
