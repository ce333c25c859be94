/*
 * Holds the shown emote as a name, with the empty string meaning closed; showing the same name
 * again still counts, and closing leaves the count alone.
 */
#include "platform/sdk/EmotePopup.hpp"

void EmotePopup::showEmote(const std::string& name) {
    if (name.empty()) {
        closeEmote();
        return;
    }
    current_ = name;
    ++showCount_;
}

void EmotePopup::closeEmote() { current_.clear(); }
