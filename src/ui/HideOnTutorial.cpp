/*
 * Follows the tutorial state frame by frame, without a timer, and calls setActive only on a
 * change.
 */
#include "ui/HideOnTutorial.hpp"

#include "platform/engine/GameObject.hpp"
#include "ui/GameQueries.hpp"

void HideOnTutorial::update(float) {
    if (allContents == nullptr) return;
    const bool shown = !GameQueries::current().isTutorialScreenOn();
    if (allContents->activeSelf() != shown) allContents->setActive(shown);
}
