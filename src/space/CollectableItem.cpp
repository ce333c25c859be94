/*
 * Turns a touch or a trigger contact into one payment and then removes the item.
 */
#include "space/CollectableItem.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "space/CashCollectController.hpp"
#include "space/ColonyTraffic.hpp"

void CollectableItem::onTriggerEnter(GameObject&) { collect(); }

void CollectableItem::collect() {
    if (collected_) return;
    // Set before paying, so a touch and a trigger contact together still pay once.
    collected_ = true;
    // A daily income of 5000 and a share of 0.1 pay 500, whatever _quantity is.
    const double amount = colony_traffic::dailyIncome() * dailyShare;
    if (CashCollectController::Instance) {
        CashCollectController::Instance->releaseCash(&gameObject(), amount, _quantity);
    } else {
        CashCollectController::creditCash(amount);
        Log::write("CashCollectController log : no cash pick-up in this scene; " + gameObject().name() +
                   " paid directly");
    }
    destroy(&gameObject());
}
