#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;

// The debug console's log: the last diagnostic lines, each stamped with the
// local time and the game clock's time, shown oldest first in outputArea. The
// lines live only in memory and start empty with each scene.
class UIController_ConsoleLog : public Component, public Published<UIController_ConsoleLog> {
public:
    // The game clock's text before it knows a time (the minimum date).
    static constexpr const char* minimumDateText = "1/1/0001 12:00:00 AM";

    Label* outputArea = nullptr;
    int maxLines = 20;                 // the most lines kept (scene value, at least 1)
    std::deque<std::string> contents;  // oldest first

    // Set by the scene: the game clock's time as text (empty when the scene has
    // no clock); and, in a colony, what leaves the log screen there and what the
    // console key does there.
    std::function<std::string()> serverTimeText;
    std::function<void()> leaveColonyLog;
    std::function<void()> colonyConsoleKey;

    void awake() override { publish(); }

    // Appends one stamped line, dropping the oldest beyond maxLines.
    void log(const std::string& message);
    void refresh();
    void clear();
    // Back to the launch scene's in-game screen (closing the console), or to a
    // colony's controls.
    void closeLogUI();

    // The stamped line log() appends.
    std::string stamp(const std::string& message) const;
};
