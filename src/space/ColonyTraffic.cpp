/*
 * Works out a colony's daily income and pays amounts to the player. The floating text and the
 * payment are independent: the text needs a SpaceUIController with a text manager, while the money
 * is credited either way.
 */
#include "space/ColonyTraffic.hpp"

#include "launch/FloatingTextManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "space/CashCollectController.hpp"
#include "space/SpaceUIController.hpp"
#include "state/OtherUtilities.hpp"

namespace colony_traffic {

double dailyIncome() {
    // Scales a per-second income by 86,400 seconds: 2 per second makes 172,800 a day.
    return SpaceUIController::Instance ? SpaceUIController::Instance->getCurrentSceneIncomeValue() * 60 * 60 * 24 : 0.0;
}

void pay(const GameObject& payer, double amount) {
    if (SpaceUIController::Instance && SpaceUIController::Instance->textManager) {
        SpaceUIController::Instance->textManager->show(std::string("$").append(OtherUtilities::addCommaToValue(amount)),
                                                       payer.transform().position() + Vec3{0, 1, 0}, "default");
    }
    if (CashCollectController::Instance) {
        // This call credits the amount itself, so crediting here as well would pay twice.
        CashCollectController::Instance->collectFromWorldObjectPosition(&payer, amount, 0,
                                                                        CashCollectController::CollectionType::Cash);
    } else {
        // Nothing to fly the icons: the money is still the player's.
        CashCollectController::creditCash(amount);
        Log::write("CashCollectController log : no cash pick-up in this scene; " + payer.name() + " paid directly");
    }
}

}  // namespace colony_traffic
