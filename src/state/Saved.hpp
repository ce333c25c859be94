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

    T get() const {
        auto& s = Stores::game();
        if constexpr (std::is_same_v<T, int32_t>) return s.getInt(key_);
        else if constexpr (std::is_same_v<T, float>) return s.getFloat(key_);
        else if constexpr (std::is_same_v<T, double>) return s.getDouble(key_);
        else if constexpr (std::is_same_v<T, Decimal>) return s.getDecimal(key_);
        else if constexpr (std::is_same_v<T, bool>) return s.getBool(key_);
        else return s.getText(key_);
    }

    void set(const T& value) const {
        auto& s = Stores::game();
        if constexpr (std::is_same_v<T, int32_t>) s.setInt(key_, value);
        else if constexpr (std::is_same_v<T, float>) s.setFloat(key_, value);
        else if constexpr (std::is_same_v<T, double>) s.setDouble(key_, value);
        else if constexpr (std::is_same_v<T, Decimal>) s.setDecimal(key_, value);
        else if constexpr (std::is_same_v<T, bool>) s.setBool(key_, value);
        else s.setText(key_, value);
    }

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
};
