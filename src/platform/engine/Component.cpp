/*
 * Turns the engine's lifecycle steps into calls of a component's virtual functions, each made
 * through guarded() so that an exception ends in the log. Flags record how far a component has
 * come: awoken_, started_, live_ and finished_. refreshEnabled() compares the state wanted with
 * live_ and sends onEnable() or onDisable() on a change; waking, setEnabled() and destruction rely
 * on that flag to keep the two calls paired.
 */
#include "platform/engine/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

// One slot per thread hands the owner to the constructor, which takes no arguments; this is how
// gameObject() can work inside a derived constructor.
GameObject*& Component::constructingOwner() {
    thread_local GameObject* owner = nullptr;
    return owner;
}

Component::Component() : owner_(constructingOwner()) {
    // Only the outermost component under construction belongs to the object.
    constructingOwner() = nullptr;
}

Component::~Component() = default;

GameObject& Component::gameObject() const {
    if (owner_ == nullptr) throw std::logic_error("component " + typeName() + " is not attached to a game object");
    return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ != nullptr) {
        if (enabled) owner_->scene_->addWakeCandidate(this);  // an awake component may now start
        refreshEnabled();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    // The class's own name: drop namespaces and enclosing scopes, keep template arguments.
    size_t start = 0;
    int depth = 0;
    // For "ui::Box<ns::Item>" the "::" at depth 0 sets start to 4 and the inner one is skipped,
    // leaving "Box<ns::Item>".
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

template <class F>
void Component::guarded(F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown exception");
    }
}

void Component::logException(std::string_view what) const noexcept {
    try {
        std::string line = "Exception in " + typeName() + " on \"" + (owner_ ? owner_->name() : std::string()) +
                           "\": " + std::string(what);
        Log::write(line);
    } catch (...) {
        // Out of memory while reporting; nothing more to do.
    }
}

bool Component::canAwake() const { return !awoken_ && !isDestroyed() && owner_->activeInHierarchy(); }

void Component::runAwake() {
    // Set before the call, so awake() cannot run twice, even if it throws or activates objects
    // itself.
    awoken_ = true;
    guarded([this] { awake(); });
    refreshEnabled();
}

void Component::runStart() {
    started_ = true;
    guarded([this] { start(); });
    // start() may have disabled the component; then refreshEnabled() registers it when it is next
    // enabled.
    if (live_) owner_->scene_->becameRunnable(this);
}

// An override should not call this base version, since it marks the component as having no update.
void Component::update(float /*dt*/) { emptyUpdate_ = true; }

void Component::refreshEnabled() {
    bool want = awoken_ && enabled_ && !isDestroyed() && owner_->activeInHierarchy();
    if (want == live_) return;
    // Stored before the callback: an onEnable() that disables its own component gets onDisable()
    // at once, nested inside it.
    live_ = want;
    if (want) {
        if (started_) owner_->scene_->becameRunnable(this);
        guarded([this] { onEnable(); });
    } else {
        guarded([this] { onDisable(); });
    }
}

void Component::runDisableForDestroy() {
    if (!live_) return;
    // Clearing live_ keeps a later refreshEnabled() from sending onDisable() again.
    live_ = false;
    guarded([this] { onDisable(); });
}

void Component::runDestroy() {
    if (finished_) return;
    // Set even when awake() never ran, so such a component can be freed without onDestroy().
    finished_ = true;
    if (awoken_) guarded([this] { onDestroy(); });
}

void Component::runFocus(bool hasFocus) {
    guarded([this, hasFocus] { onApplicationFocus(hasFocus); });
}

void Component::runTriggerEnter(GameObject& other) {
    guarded([this, &other] { onTriggerEnter(other); });
}
