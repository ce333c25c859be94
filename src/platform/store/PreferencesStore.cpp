/*
 * Keeps the saved values in a hash map and tracks which entries differ from the backing storage. A
 * write or removal flags its entry dirty and queues a pointer to it once; a commit ends in
 * markCommitted(), which clears the flags and erases removed entries. Only a clean entry is
 * compared with the new value, so writing 7 over a stored 5 and then 5 again still leaves the key
 * pending.
 */
#include "platform/store/PreferencesStore.hpp"

#include <algorithm>
#include <bit>

#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"

// Only logs; the callers return before they touch the entry, which is what keeps the old value.
void PreferencesStore::refuseNonFinite(std::string_view key, double value) {
    Log::write("refused to save " + TextFormat::toString(value) + " as saved value \"" + std::string(key) +
               "\"; it keeps its old value");
}

// "Unchanged" means unchanged in the stored form: numbers compare by their
// bits (so -0.0 replaces 0.0 and a NaN replaces itself harmlessly), decimals by
// their bits (1.0 and 1.00 are equal numbers but different texts).
bool PreferencesStore::sameValue(const StoredValue& stored, const std::int32_t& v) {
    // get_if gives null when another type is held, so int 1 written over float 1.0 counts as a
    // change.
    const auto* s = std::get_if<std::int32_t>(&stored);
    return s && *s == v;
}

bool PreferencesStore::sameValue(const StoredValue& stored, const float& v) {
    const auto* s = std::get_if<float>(&stored);
    return s && std::bit_cast<std::uint32_t>(*s) == std::bit_cast<std::uint32_t>(v);
}

bool PreferencesStore::sameValue(const StoredValue& stored, const double& v) {
    const auto* s = std::get_if<double>(&stored);
    return s && std::bit_cast<std::uint64_t>(*s) == std::bit_cast<std::uint64_t>(v);
}

bool PreferencesStore::sameValue(const StoredValue& stored, const Decimal& v) {
    const auto* s = std::get_if<Decimal>(&stored);
    return s && s->bits() == v.bits();
}

bool PreferencesStore::sameValue(const StoredValue& stored, const bool& v) {
    const auto* s = std::get_if<bool>(&stored);
    return s && *s == v;
}

bool PreferencesStore::sameValue(const StoredValue& stored, const std::string& v) {
    const auto* s = std::get_if<std::string>(&stored);
    return s && *s == v;
}

PreferencesStore::PreferencesStore() {
    static std::uint64_t lastId = 0;  // stores are made on the main thread
    // Ids start at 1, so a default KeySlot, whose store is 0, matches no store.
    id_ = ++lastId;
}

void PreferencesStore::set(std::string_view key, StoredValue value) {
    // Dispatches on the type held, so floats and doubles pass the same finite check as in the
    // typed setters.
    std::visit([&](auto&& v) { write<std::decay_t<decltype(v)>>(key, std::move(v)); }, std::move(value));
}

const StoredValue* PreferencesStore::find(std::string_view key) const {
    auto it = values_.find(key);
    // A removal awaiting its commit still has an entry here, but readers must see the key as
    // absent.
    if (it == values_.end() || !it->second.present) return nullptr;
    return &it->second.value;
}

void PreferencesStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // Still recorded: the backing storage may hold a row for this key that
        // did not load (one that failed to authenticate, say).
        it = values_.try_emplace(std::string(key)).first;
    } else if (!it->second.present) {
        // The removal is already recorded, so there is nothing to add.
        return;
    }
    Entry& e = it->second;
    e.value = StoredValue{};  // frees a long text now
    e.present = false;
    // Entries of an unordered_map keep their address when it rehashes, so the queued pointer stays
    // good until the entry is erased.
    markDirty(*it);
}

std::vector<std::pair<std::string, StoredValue>> PreferencesStore::all() const {
    std::vector<std::pair<std::string, StoredValue>> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) {
        if (entry.present) out.emplace_back(key, entry.value);
    }
    // The map has no order of its own; sorting makes the result independent of hashing.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PreferencesStore::addRoutineKeys(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (!isRoutine(key)) routine_.emplace_back(key);
    }
}

bool PreferencesStore::isRoutine(std::string_view key) const {
    return std::find(routine_.begin(), routine_.end(), key) != routine_.end();
}

void PreferencesStore::markCommitted() {
    urgent_ = false;
    for (Change* change : dirty_) {
        // With the flag down, the next write to this key queues it again.
        change->second.dirty = false;
        if (!change->second.present) {
            auto it = values_.find(std::string_view(change->first));
            values_.erase(it);
            // Remembered KeySlots may point at the entry just freed; the new generation makes
            // locate() look the key up again. Insertions need no such step, as they move no entry.
            ++generation_;
        }
    }
    // Pointers to erased entries dangle until this runs, so nothing may read changes() between the
    // loop and here.
    dirty_.clear();
}

// Bypasses markDirty(), so loading queues no change and raises no urgency.
void PreferencesStore::load(std::string key, StoredValue value) {
    Entry& e = values_[std::move(key)];
    e.value = std::move(value);
    e.present = true;
}
