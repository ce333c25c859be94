/*
 * Keeps one program-wide list of continuations that pay rewards. Adding appends an entry under a
 * fresh id and hands that id back in a Registration, whose reset erases the entry again. Lookups
 * search from the newest entry back, so an earlier entry of a type takes over by itself once the
 * later one is gone.
 */
#include "services/RewardContinuations.hpp"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    std::uint64_t id;
    RewardType type;
    std::string name;
    std::function<void()> pay;
};

// In registration order; the last entry of a type pays it.
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

// The pointer goes into the vector, so it is good only until the next add or reset.
const Entry* latest(RewardType type) {
    const auto& all = entries();
    auto it = std::find_if(all.rbegin(), all.rend(), [type](const Entry& e) { return e.type == type; });
    return it == all.rend() ? nullptr : &*it;
}

}  // namespace

RewardContinuations::Registration& RewardContinuations::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The entry held so far goes first; overwriting its id would leave it registered with no
        // owner.
        reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void RewardContinuations::Registration::reset() {
    if (id_ == 0) return;
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Entry& e) { return e.id == id_; }), all.end());
    id_ = 0;
}

RewardContinuations::Registration RewardContinuations::add(RewardType type, std::string name,
                                                           std::function<void()> pay) {
    static std::uint64_t nextId = 0;
    const std::uint64_t id = ++nextId;
    entries().push_back(Entry{id, type, std::move(name), std::move(pay)});
    return Registration(id);
}

const std::string* RewardContinuations::payer(RewardType type) {
    const Entry* e = latest(type);
    return e ? &e->name : nullptr;
}

bool RewardContinuations::pay(RewardType type) {
    const Entry* e = latest(type);
    // An empty function counts as none, without falling back to an earlier entry of the type.
    if (e == nullptr || !e->pay) return false;
    // A copy: the continuation may close its own screen and so remove itself.
    auto pay = e->pay;
    pay();
    return true;
}
