/*
 * Keeps named triggers, flags and numbers in maps, where each trigger holds a count and an age
 * that setTrigger restarts and update advances; reading an unset name gives a default and adds no
 * entry.
 */
#include "platform/engine/Animator.hpp"

void Animator::setTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    // The name is copied into a string only when the trigger is first set.
    if (it == triggers_.end()) it = triggers_.emplace(std::string(name), Trigger{}).first;
    ++it->second.count;
    it->second.since = 0;
}

void Animator::setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::triggerCount(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second.count;
}

float Animator::secondsSinceTrigger(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 1e9f : it->second.since;
}

void Animator::update(float dt) {
    // The bound stops the age growing once it reaches the value that stands for never.
    for (auto& [name, t] : triggers_)
        if (t.since < 1e9f) t.since += dt;
}
