/*
 * Polls the parents on a timer; the first inactive one hides the child and ends the check.
 */
#include "ui/LinkedEnable.hpp"

#include "platform/engine/GameObject.hpp"

void LinkedEnable::update(float dt) {
    checkDT += dt;
    if (checkDT <= checkInterval) return;
    checkDT = 0;
    for (GameObject* parent : parents) {
        if (parent != nullptr && !parent->activeInHierarchy()) {
            allParentsActive = false;
            if (child != nullptr && child->activeSelf()) child->setActive(false);
            return;
        }
    }
    // Reached when no parent was found inactive, so an empty list, or one holding only null
    // pointers, shows the child.
    allParentsActive = true;
    if (child != nullptr && !child->activeSelf()) child->setActive(true);
}
