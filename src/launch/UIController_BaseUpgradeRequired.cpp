/*
 * Fills the #level and #cash placeholders of a description label with the current level and the
 * cash the GameController calculates, or 0 without one.
 */
#include "launch/UIController_BaseUpgradeRequired.hpp"

#include <string>

#include "launch/GameController.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

namespace {

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the placeholder is
    // not replaced again and the loop ends.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

void UIController_BaseUpgradeRequired::refresh(int /*size*/) {
    if (!description) return;
    const double cash = GameController::Instance ? GameController::Instance->calculateCashEarn() : 0.0;
    std::string text = description->text;
    replaceAll(text, "#level", TextFormat::toString(DataController::level.get()));
    replaceAll(text, "#cash", OtherUtilities::addCommaToValue(cash));
    description->text = text;
}
