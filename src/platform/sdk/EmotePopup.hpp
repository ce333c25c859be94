#pragma once

#include <string>

#include "platform/engine/Component.hpp"

// A face that pops up above its object (the launch base): it shows one named
// emote at a time until closed. The renderer draws the emote by name.
class EmotePopup : public Component {
public:
    // Shows that emote, replacing the one showing; an empty name closes it.
    void showEmote(const std::string& name);
    void closeEmote();
    const std::string& currentEmote() const { return current_; }  // "" when closed
    bool isShowing() const { return !current_.empty(); }
    int showCount() const { return showCount_; }  // emotes shown so far

private:
    std::string current_;
    int showCount_ = 0;
};
