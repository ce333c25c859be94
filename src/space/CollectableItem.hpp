#pragma once

#include "platform/ui/Touchable.hpp"

// A cash item lying in a colony: touching it (or its trigger) releases
// `_quantity` cash icons from its place and removes it. It pays its own
// amount: the share `dailyShare` of a day of the colony's income.
class CollectableItem : public Touchable {
public:
    int _quantity = 1;
    double dailyShare = 0;

    void touched() override { collect(); }
    void onTriggerEnter(GameObject& other) override;

    void collect();

private:
    bool collected_ = false;
};
