/*
 * Does its work in refresh, which reads the cash afresh and holds no state between calls.
 */
#include "ui/NoMoneyChangeColour.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Sprite.hpp"
#include "state/DataController.hpp"

void NoMoneyChangeColour::onEnable() { refresh(); }

void NoMoneyChangeColour::update(float frameTime) {
    dt -= frameTime;
    if (dt <= 0) {
        dt = interval;
        refresh();
    }
}

void NoMoneyChangeColour::refresh() {
    // Cash equal to the price is enough: 500 against 500 gives gotMoneyColour and hides the mark.
    const bool enough = DataController::cash >= moneyRequired;
    // Set before the sprite is looked up, so the mark also works on an object without a Sprite.
    if (noMoneyMark != nullptr) noMoneyMark->setActive(!enough);
    Sprite* sprite = getComponent<Sprite>();
    if (sprite == nullptr) return;
    sprite->color = enough ? gotMoneyColour : noMoneyColour;
}
