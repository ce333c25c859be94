/*
 * Polls the tutorial state on a timer and passes it to every Button on the object.
 */
#include "ui/HideBoxColliderOnTutorial.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "ui/GameQueries.hpp"

void HideBoxColliderOnTutorial::update(float dt) {
    updateDT += dt;
    if (updateDT <= updateInterval) return;
    updateDT = 0;
    const bool clickable = !GameQueries::current().isTutorialScreenOn();
    for (Button* button : gameObject().getComponents<Button>()) {
        // Buttons already in the wanted state are left alone, so setEnabled runs only on a change.
        if (button->enabled() != clickable) button->setEnabled(clickable);
    }
}
