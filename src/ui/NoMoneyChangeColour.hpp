#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

// Colours the sprite on the same object by whether the saved cash covers
// moneyRequired: when it is shown and every `interval` seconds after.
class NoMoneyChangeColour : public Component {
public:
    Color gotMoneyColour;
    Color noMoneyColour{1, 0, 0, 1};
    double moneyRequired = 0;
    float dt = 0;           // count-down timer
    float interval = 0.2f;

    void onEnable() override;
    void update(float frameTime) override;

private:
    void refresh();
};
