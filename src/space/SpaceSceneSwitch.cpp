/*
 * Uses the stage type as an index into items; short lists and null entries are skipped.
 */
#include "space/SpaceSceneSwitch.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/Stage.hpp"

void SpaceSceneSwitch::start() {
    if (!Stage::Instance) return;
    const auto i = static_cast<size_t>(Stage::Instance->type);
    if (i < items.size() && items[i]) items[i]->setActive(true);
}
