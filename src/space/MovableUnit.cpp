/*
 * Steers units to a fixed target through a NavAgent, and lets an NPC remove itself on arrival or
 * after too long.
 */
#include "space/MovableUnit.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/Transform.hpp"

NavAgent* MovableUnit::agent() {
    if (nma == nullptr) nma = gameObject().getComponent<NavAgent>();
    return nma;
}

void MovableUnit::initialiseMovableUnit(GameObject* newTarget) {
    target = newTarget;
    // Clearing the flag makes refreshNMA send the new target's position to the agent.
    destinationSet = false;
}

void MovableUnit::refreshNMA() {
    NavAgent* a = agent();
    if (a == nullptr) return;
    if (!a->enabled()) {
        a->setEnabled(true);
        return;
    }
    if (!a->isOnNavMesh()) {
        a->setEnabled(false);
        return;
    }
    if (target != nullptr && !destinationSet) {
        a->setDestination(target->transform().position());
        destinationSet = true;
    }
}

void MovableUnit::updateDistance() {
    if (target == nullptr) return;
    distance = Vec3::distance(transform().position(), target->transform().position());
}

void NPC::update(float dt) {
    age += dt;
    refreshNMA();
    if (target != nullptr) {
        // Must come before the arrival test: distance starts at 0, which would count as arrived.
        updateDistance();
        if (isWithinStoppingDistance()) {
            destroy(&gameObject());
            return;
        }
    }
    // Zero or less turns the time limit off.
    if (giveUpSeconds > 0 && age >= giveUpSeconds) destroy(&gameObject());
}
