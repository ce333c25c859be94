/*
 * With HighLightEffect the object's own Highlight replaces whatever was assigned; with None the
 * assigned component is enabled.
 */
#include "startup/MinimumDeviceRequirement.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/sdk/Highlight.hpp"

void MinimumDeviceRequirement::start() {
    if (effectType == AutoAssignType::HighLightEffect) behaviourToEnable = getComponent<Highlight>();
    if (behaviourToEnable != nullptr) behaviourToEnable->setEnabled(true);
}
