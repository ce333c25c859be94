#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

class Sprite;

// Greys out a price tag in treats while the player holds fewer than its price.
// The scene sets the price (amountRequired) from its data.
class HardCurrencyColourChange : public Component {
public:
    Color normalColour;
    Color noMoneyColour{0.7f, 0.7f, 0.7f, 1};  // the scene sets a grey its white amount reads on
    int amountRequired = 0;
    float updateDT = 0;
    float updateInterval = 0.1f;
    Sprite* sprite = nullptr;

    void start() override;
    void update(float dt) override;
    void onEnable() override;

    void refresh();

private:
    bool started_ = false;
};
