#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/values/Decimal.hpp"

// The six kinds of saved value. The numbering is part of the save file format
// (SqliteStore writes it as the type tag): never reorder, only append.
enum class ValueType : std::uint8_t { Int, Float, Double, Decimal, Bool, Text };

// Index order = ValueType order.
using StoredValue = std::variant<std::int32_t, float, double, Decimal, bool, std::string>;

inline ValueType typeOf(const StoredValue& value) { return static_cast<ValueType>(value.index()); }

// A key-value store of typed saved values.
//
// Every value lives in memory: reads are a hash lookup and never touch disk,
// writes change memory and remember the key as changed. commit() hands what
// changed since the last commit to the backing storage (the engine calls it at
// the end of a frame when a change should not wait, at least every 0.1 s of
// real time while something is pending, on focus loss and on quit).
//
// Routine keys are values that change by themselves as game time passes (the
// fuel flowing out of the tank, the silo filling). A change to any other key
// is urgent: hasUrgentChanges() tells the engine not to wait for the timer.
//
// Keys are taken as std::string_view, so callers with a literal, a
// std::string or a string_view key do not allocate on reads or on writes of
// an existing key.
//
// A float or double write of NaN or an infinity is refused (logged with its
// key; the old value stays), so no saved number is ever non-finite.
//
// Reading an absent key, or a key that holds a value of another type, yields
// the type's default: 0, 0.0f, 0.0, Decimal(), false, "". Writing a key
// replaces whatever it held, whatever its type.
//
// Single-threaded: all access happens on the game's main thread.
class PreferencesStore {
public:
    // Where one key was last found in one store, for callers that read the same
    // key many times a frame (Saved<T>): the value is still read from the store
    // each time, only the hash lookup is skipped. Any store, key removal or new
    // store makes the slot look again.
    struct KeySlot {
        std::uint64_t store = 0;
        std::uint64_t generation = 0;
        const void* entry = nullptr;
    };

    PreferencesStore();
    virtual ~PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    std::int32_t getInt(std::string_view key) const { return read<std::int32_t>(key); }
    float getFloat(std::string_view key) const { return read<float>(key); }
    double getDouble(std::string_view key) const { return read<double>(key); }
    Decimal getDecimal(std::string_view key) const { return read<Decimal>(key); }
    bool getBool(std::string_view key) const { return read<bool>(key); }
    std::string getText(std::string_view key) const { return read<std::string>(key); }

    void setInt(std::string_view key, std::int32_t value) { write<std::int32_t>(key, value); }
    void setFloat(std::string_view key, float value) { write<float>(key, value); }
    void setDouble(std::string_view key, double value) { write<double>(key, value); }
    void setDecimal(std::string_view key, Decimal value) { write<Decimal>(key, std::move(value)); }
    void setBool(std::string_view key, bool value) { write<bool>(key, value); }
    void setText(std::string_view key, std::string value) { write<std::string>(key, std::move(value)); }

    // The same, remembering where the key is in `slot`.
    template <class T>
    T get(std::string_view key, KeySlot& slot) const {
        const Change* change = locate(key, slot);
        if (change == nullptr || !change->second.present) return T{};
        if (const T* v = std::get_if<T>(&change->second.value)) return *v;
        return T{};
    }
    // The stored value itself, without a copy, or nullptr when the key is absent
    // or holds another type. The pointer stays valid until the key is written or
    // removed (read it at once; do not keep it).
    template <class T>
    const T* peek(std::string_view key, KeySlot& slot) const {
        const Change* change = locate(key, slot);
        if (change == nullptr || !change->second.present) return nullptr;
        return std::get_if<T>(&change->second.value);
    }
    template <class T>
    void set(std::string_view key, T value, KeySlot& slot) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                refuseNonFinite(key, static_cast<double>(value));
                return;  // the old value stays
            }
        }
        if (const Change* change = locate(key, slot)) {
            writeEntry(*const_cast<Change*>(change), std::move(value));
        } else {
            write<T>(key, std::move(value));
        }
    }

    // Writes a value of whichever type it holds.
    void set(std::string_view key, StoredValue value);

    // The stored value, or nullptr when the key is absent. The pointer stays
    // valid until the key is written or removed.
    const StoredValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    void remove(std::string_view key);

    // Every present value, sorted by key.
    std::vector<std::pair<std::string, StoredValue>> all() const;

    // Writes what changed since the last commit. Never throws for a storage
    // fault: a store that cannot write keeps the changes and tries again.
    virtual void commit() = 0;

    // Keys written or removed since the last successful commit.
    std::size_t pendingChanges() const { return dirty_.size(); }
    // Why the latest commit failed; empty when it succeeded (or nothing was to be written).
    virtual std::string commitError() const { return {}; }

    // Marks keys whose changes may wait for the commit timer.
    void addRoutineKeys(std::initializer_list<std::string_view> keys);
    // Whether a key other than a routine one changed or was removed since the
    // last successful commit.
    bool hasUrgentChanges() const { return urgent_; }

protected:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    // A removed key stays as an entry with present == false until its removal
    // has been committed.
    struct Entry {
        StoredValue value;
        bool present = false;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Change = Map::value_type;

    // The keys changed since the last commit, each once, in the order of their
    // first change. Entries with present == false are removals.
    const std::vector<Change*>& changes() const { return dirty_; }

    // After the changes have been stored: forgets them and drops removed keys.
    void markCommitted();

    // Puts a value that the backing storage already holds (not a change).
    void load(std::string key, StoredValue value);

private:
    template <class T>
    T read(std::string_view key) const {
        auto it = values_.find(key);
        if (it == values_.end() || !it->second.present) return T{};
        if (const T* v = std::get_if<T>(&it->second.value)) return *v;
        return T{};
    }

    template <class T>
    void write(std::string_view key, T value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                refuseNonFinite(key, static_cast<double>(value));
                return;  // the old value stays
            }
        }
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.try_emplace(std::string(key)).first;
        writeEntry(*it, std::move(value));
    }

    template <class T>
    void writeEntry(Change& change, T value) {
        Entry& e = change.second;
        if (e.present && !e.dirty && sameValue(e.value, value)) return;  // the backing storage already holds exactly this
        e.value.template emplace<T>(std::move(value));
        e.present = true;
        markDirty(change);
    }

    // The key's entry (present or a pending removal), or nullptr; fills the slot.
    const Change* locate(std::string_view key, KeySlot& slot) const {
        if (slot.entry != nullptr && slot.store == id_ && slot.generation == generation_) {
            return static_cast<const Change*>(slot.entry);
        }
        auto it = values_.find(key);
        if (it == values_.end()) return nullptr;
        slot = {id_, generation_, &*it};
        return &*it;
    }

    // No saved number is ever NaN or infinite: such a write is logged and dropped.
    static void refuseNonFinite(std::string_view key, double value);

    static bool sameValue(const StoredValue& stored, const std::int32_t& v);
    static bool sameValue(const StoredValue& stored, const float& v);
    static bool sameValue(const StoredValue& stored, const double& v);
    static bool sameValue(const StoredValue& stored, const Decimal& v);
    static bool sameValue(const StoredValue& stored, const bool& v);
    static bool sameValue(const StoredValue& stored, const std::string& v);

    void markDirty(Change& change) {
        if (!change.second.dirty) {
            change.second.dirty = true;
            dirty_.push_back(&change);
            if (!urgent_ && !isRoutine(change.first)) urgent_ = true;
        }
    }
    bool isRoutine(std::string_view key) const;

    Map values_;
    std::vector<Change*> dirty_;
    std::vector<std::string> routine_;  // a handful: a scan is cheaper than a hash
    bool urgent_ = false;
    std::uint64_t id_;               // unique for the run, never reused
    std::uint64_t generation_ = 0;   // counts erased entries: remembered slots look again
};
