#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

#include <string>

class Label;
class Sprite;

// Greys out a price tag in treats while the player holds fewer than its price,
// and, so that it is not told by colour alone, puts a word before the amount
// (amountLabel shows needText and the amount instead of the amount alone).
// The scene sets the price (amountRequired) from its data.
class HardCurrencyColourChange : public Component {
public:
    Color normalColour;
    Color noMoneyColour{0.7f, 0.7f, 0.7f, 1};  // the scene sets a grey its white amount reads on
    int amountRequired = 0;
    float updateDT = 0;
    float updateInterval = 0.1f;
    Sprite* sprite = nullptr;
    Label* amountLabel = nullptr;  // optional
    std::string amountText;        // what it shows while the price can be paid
    std::string needText;          // put before the amount while it cannot, e.g. "NEED"

    void start() override;
    void update(float dt) override;
    void onEnable() override;

    void refresh();

private:
    bool started_ = false;
};
