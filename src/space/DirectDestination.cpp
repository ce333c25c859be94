/*
 * Walks an index over the colonies that can be revisited and loads the scene shown.
 * initialiseDestinationGroup has to run first: it sets the upper limit and starts at the farthest
 * colony. The two arrow handlers move the index, and refreshDirectButtons then redraws name,
 * arrows and background from it. One index serves the colony table, the names and the scene names,
 * so all three need the same order.
 */
#include "space/DirectDestination.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"

namespace {

void setActive(GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}

}  // namespace

int DirectDestination::farthestVisited() {
    const auto colonies = ColonyTable::all();
    if (!colonies.front().landed) return -1;
    // Scanning from the end lets gaps pass: with rows 0 and 2 landed but not 1, the answer is 2.
    for (int i = static_cast<int>(colonies.size()) - 1; i > 0; --i)
        if (colonies[i].landed) return i;
    return 0;
}

void DirectDestination::initialiseDestinationGroup() {
    const int farthest = farthestVisited();
    if (farthest < 0) {
        setActive(contents, false);
        return;
    }
    setActive(contents, true);
    maxDestination = farthest;
    if (contents && !contents->activeSelf()) return;
    if (maxDestination > 0) setActive(previousButton, true);
    setActive(nextButton, false);
    currentDisplayingDestination = maxDestination;
    refreshDirectButtons();
}

void DirectDestination::previousOnClick() {
    // Wraps below zero: with a limit of 2, stepping back from 0 gives -1 and then 2.
    if (--currentDisplayingDestination < 0) currentDisplayingDestination = maxDestination;
    refreshDirectButtons();
}

void DirectDestination::nextOnClick() {
    if (++currentDisplayingDestination > maxDestination) currentDisplayingDestination = 0;
    refreshDirectButtons();
}

bool DirectDestination::isDisplayingSameScene() const {
    // A negative index turns into a huge size_t here, so the one upper bound test rejects it too.
    const auto i = static_cast<size_t>(currentDisplayingDestination);
    if (i >= targetSceneNames.size() || !Engine::exists()) return false;
    return Engine::current().scenes().activeSceneName() == targetSceneNames[i];
}

void DirectDestination::refreshDirectButtons() {
    const auto i = static_cast<size_t>(currentDisplayingDestination);
    if (destinationNameLabel && i < destinationNames.size()) destinationNameLabel->text = destinationNames[i];
    setActive(previousButton, currentDisplayingDestination > 0);
    setActive(nextButton, currentDisplayingDestination < maxDestination);
    if (destinationBG) destinationBG->color = isDisplayingSameScene() ? disableColor : originalColor;
}

void DirectDestination::gotoDestinationOnClick() {
    const auto i = static_cast<size_t>(currentDisplayingDestination);
    if (isDisplayingSameScene() || i >= targetSceneNames.size()) return;
    LoadingSceneController::LoadScene(targetSceneNames[i]);
}
