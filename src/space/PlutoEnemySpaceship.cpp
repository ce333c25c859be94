/*
 * Runs an enemy ship from its spawn to its removal. initalise fills the hit points and sets the
 * exit line, update watches that line, the age and the burn timer, and takeDamage turns the last
 * hit into money, a floating text and the start of the burn. Leaving, ageing out and burning out
 * all end in removeShip, which takes the ship off the spawn controller's list before destroying
 * the object.
 */
#include "space/PlutoEnemySpaceship.hpp"

#include <string>

#include "launch/FloatingTextManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "space/CashCollectController.hpp"
#include "space/ColonyTraffic.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/PlutoShipSpawnController.hpp"
#include "space/SideView.hpp"
#include "space/SpaceUIController.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

// The income is per second: at 1 a second a day brings 86400, and a ship pays 2592.
double PlutoEnemySpaceship::reward() { return DataController::plutoIncome.get() * 60 * 60 * 24 / 100 * 3; }

// However it goes (shot down, left, or its scene unloaded), it leaves the turrets' list.
PlutoEnemySpaceship::~PlutoEnemySpaceship() {
    // The list holds bare pointers, so a ship left on it would dangle once this destructor has
    // run.
    if (PlutoShipSpawnController::Instance != nullptr) PlutoShipSpawnController::Instance->forget(this);
}

void PlutoEnemySpaceship::initalise(int exitZ) {
    shipExitAtZ = static_cast<float>(exitZ);
    currentHP = maxHP;
    if (burningFX != nullptr) burningFX->setActive(false);
    // The drawing turns with the flight in the side view; the bar stays level above the ship.
    if (look != nullptr) side_view::pointAlong(*look, transform().forward());
    if (lifeBar != nullptr) {
        Transform& bar = lifeBar->transform();
        bar.setRotation(Quaternion::identity());
        bar.setPosition(transform().position() + lifeBarOffset);
    }
}

void PlutoEnemySpaceship::update(float dt) {
    age_ += dt;
    if (transform().position().z < shipExitAtZ || age_ > maxLifetime) {
        removeShip();
        return;
    }
    if (lifeBar != nullptr && maxHP > 0) lifeBar->refreshLifeBar(currentHP / maxHP);
    // destroyDT stays 0 until the ship is shot down, so the timer runs for burning ships alone.
    if (destroyDT > 0) {
        destroyDT -= dt;
        if (destroyDT <= 0) removeShip();
    }
}

void PlutoEnemySpaceship::takeDamage(int damage) {
    // A burning ship can still be hit; this return keeps it from paying twice or restarting its
    // burn.
    if (isDead) return;
    currentHP -= static_cast<float>(damage);
    if (currentHP > 0) return;
    // Clamped so the bar gets a fraction of 0: damage of 2 twice on 3 points gives 1, then -1.
    currentHP = 0;
    isDead = true;
    const double amount = reward();
    paid_ = amount;
    if (CashCollectController::Instance != nullptr) {
        CashCollectController::Instance->collectFromWorldObjectPosition(&gameObject(), amount, 0,
                                                                        CashCollectController::CollectionType::Cash);
    } else {
        // Nothing to fly the icons: the money is still the player's.
        CashCollectController::creditCash(amount);
        Log::write("CashCollectController log : no cash pick-up in this scene; a Pluto ship paid directly");
    }
    if (SpaceUIController::Instance != nullptr && SpaceUIController::Instance->textManager != nullptr) {
        std::string text = "+$";
        text += OtherUtilities::addCommaToValue(amount);
        FloatingTextManager& texts = *SpaceUIController::Instance->textManager;
        texts.show(text, colony_traffic::keepInView(transform().position(), text, texts.defaultStyle.fontSize),
                   "default");
    }
    destroyDT = destroyDelay;
    if (burningFX != nullptr) burningFX->setActive(true);
}

void PlutoEnemySpaceship::removeShip() {
    if (PlutoShipSpawnController::Instance != nullptr) PlutoShipSpawnController::Instance->forget(this);
    destroy(&gameObject());
}
