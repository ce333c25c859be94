/*
 * Shows the contents only when both queries answer no, asked again every frame, so they return
 * once both allow it.
 */
#include "ui/HideUpgrade.hpp"

#include "platform/engine/GameObject.hpp"
#include "ui/GameQueries.hpp"

void HideUpgrade::update(float) {
    if (allContents == nullptr) return;
    const bool shown = !GameQueries::current().shouldHideUpgrade() && !GameQueries::current().rocketHasLaunched();
    if (allContents->activeSelf() != shown) allContents->setActive(shown);
}
