/*
 * Compares the treat balance with the price at start, on re-enabling and at a short interval, and
 * sets the tag's colour and text from the result.
 */
#include "economy/HardCurrencyColourChange.hpp"

#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "state/DataController.hpp"

void HardCurrencyColourChange::start() {
    // Must come before the first refresh, which may overwrite this colour with noMoneyColour.
    if (sprite) normalColour = sprite->color;
    started_ = true;
    refresh();
}

void HardCurrencyColourChange::update(float dt) {
    updateDT += dt;
    if (updateDT > updateInterval) {
        updateDT = 0;
        refresh();
    }
}

void HardCurrencyColourChange::onEnable() {
    // Before start() the tag's own colour has not been taken yet.
    if (started_) refresh();
}

void HardCurrencyColourChange::refresh() {
    const bool short_ = DataController::hardCurrency < amountRequired;
    if (sprite) sprite->color = short_ ? noMoneyColour : normalColour;
    if (amountLabel) amountLabel->text = short_ && !needText.empty() ? needText + " " + amountText : amountText;
}
