/*
 * Picks the goal by testing saved progress in a fixed order, so the first unmet step gives the
 * text.
 */
#include "ui/UIController_Objective.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataController.hpp"

std::string UIController_Objective::currentObjective() {
    if (!DataController::reachedSpace) return "Reach Space";
    if (!DataController::landedMoon) {
        // Station level 3 still asks for building; from level 4 the goal becomes the Moon.
        return DataController::spaceStationLevel < 4 ? "Build Space Station" : "Reach The Moon";
    }
    if (DataController::moonColonyLevel < 6) return "Build Moon Colony";
    if (!DataController::landedMars) return "Reach Mars";
    if (!DataController::landedPluto) return "Reach Pluto";
    if (!DataController::landedAlpha) return "Reach Alpha";
    return std::string();
}

void UIController_Objective::start() {
    if (!label) return;
    label->text = currentObjective();
    // The text must be set first, since its being empty decides the hiding.
    if (label->text.empty() && label->gameObject().parent()) label->gameObject().parent()->setActive(false);
}
