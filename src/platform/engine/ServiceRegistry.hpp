#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// The outside services a run of the game talks to (ads, attribution, analytics,
// the device and its clock, ...) and the few game-wide questions answered across
// folders, each found by its interface type. The application fills it when it
// sets up a run — the desktop and headless set-ups with their implementations,
// a test with its fakes — and the engine carries it:
//
//     ServiceRegistry services;
//     services.put<Device>(device);          // not owned: `device` outlives the engine
//     services.put<AdMediation>(adNetwork);
//     Engine engine(std::move(services));
//     ...
//     Device& d = Engine::current().services().get<Device>();
//
// Nothing falls back to a stand-in: asking for a service nobody put in throws
// MissingService naming the interface, and require<...>() checks a whole list
// at start-up. The registry owns nothing; each implementation must outlive it.
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ServiceRegistry {
public:
    // Puts (or replaces) the implementation of interface T. Returns *this so
    // that set-ups can chain.
    template <class T>
    ServiceRegistry& put(T& implementation) {
        const std::size_t slot = slotOf<T>();
        if (slot >= entries_.size()) entries_.resize(slot + 1, nullptr);
        entries_[slot] = static_cast<void*>(&implementation);
        return *this;
    }

    // Takes interface T out; asking for it afterwards throws.
    template <class T>
    void remove() {
        if (const std::size_t slot = slotOf<T>(); slot < entries_.size()) entries_[slot] = nullptr;
    }

    // The implementation of T; throws MissingService when there is none.
    template <class T>
    T& get() const {
        if (T* found = find<T>()) return *found;
        throw MissingService("no " + typeName<T>() + " service is set up for this run of the game");
    }

    // The implementation of T, or nullptr.
    template <class T>
    T* find() const {
        const std::size_t slot = slotOf<T>();
        return slot < entries_.size() ? static_cast<T*>(entries_[slot]) : nullptr;
    }

    template <class T>
    bool has() const {
        return find<T>() != nullptr;
    }

    // Throws MissingService naming every one of Ts that is missing.
    template <class... Ts>
    void require() const {
        std::vector<std::string> missing;
        ((has<Ts>() ? void() : missing.push_back(typeName<Ts>())), ...);
        if (missing.empty()) return;
        std::string list;
        for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
        throw MissingService("the game cannot start: no service is set up for " + list);
    }

    // "AdMediation" for AdMediation: the readable name of a type.
    template <class T>
    static std::string typeName() {
        return readableName(typeid(T).name());
    }

private:
    static std::string readableName(const char* mangled);

    // Each interface type gets a slot number the first time it is used, the same
    // for every registry of the run: a lookup is an index, not a hash (services
    // are asked for many times a frame).
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }

    std::vector<void*> entries_;  // by slot; nullptr where nothing is put
};
