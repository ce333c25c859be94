/*
 * Stamps a message, queues it and rebuilds the label's text from the whole queue, so log() and
 * clear() both end in refresh(). Messages are kept even while no label is wired.
 */
#include "ui/UIController_ConsoleLog.hpp"

#include "platform/engine/Log.hpp"
#include "platform/sdk/Device.hpp"
#include "platform/ui/Label.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Console.hpp"

std::string UIController_ConsoleLog::stamp(const std::string& message) const {
    std::string local;
    try {
        local = Device::current().now().toString();
    } catch (const std::exception& e) {
        local = "N/A";
        Log::write(std::string("console log: no local time: ") + e.what());
    }
    std::string server = serverTimeText ? serverTimeText() : std::string();
    if (server.empty() || server == minimumDateText) server = "N/A";
    return "Local=" + local + ", Server=" + server + ",\n   " + message;
}

void UIController_ConsoleLog::log(const std::string& message) {
    contents.push_back(stamp(message));
    // A limit of zero or less still keeps one line, so the new message survives; with 20, the 21st
    // line drops the first.
    const size_t keep = maxLines > 0 ? static_cast<size_t>(maxLines) : 1;
    while (contents.size() > keep) contents.pop_front();
    refresh();
}

void UIController_ConsoleLog::refresh() {
    if (!outputArea) return;
    std::string text;
    for (const std::string& line : contents) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    outputArea->text = std::move(text);
}

void UIController_ConsoleLog::clear() {
    contents.clear();
    refresh();
}

void UIController_ConsoleLog::closeLogUI() {
    // With both launch-scene controllers present the colony callback is skipped, even if it is
    // set.
    if (UIController::Instance && UIController_Console::Instance) {
        UIController::Instance->showInGameUI();
        UIController_Console::Instance->close();
    } else if (leaveColonyLog) {
        leaveColonyLog();
    }
}
