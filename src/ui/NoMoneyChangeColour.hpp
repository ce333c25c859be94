#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

class GameObject;

// Colours the sprite on the same object by whether the saved cash covers
// moneyRequired: when it is shown and every `interval` seconds after. The
// optional noMoneyMark (a caption such as "NEED CASH") is shown while the cash
// falls short, so the state does not rest on the colour alone.
class NoMoneyChangeColour : public Component {
public:
    Color gotMoneyColour;
    Color noMoneyColour{1, 0, 0, 1};
    GameObject* noMoneyMark = nullptr;
    double moneyRequired = 0;
    float dt = 0;           // count-down timer
    float interval = 0.2f;

    void onEnable() override;
    void update(float frameTime) override;

private:
    void refresh();
};
