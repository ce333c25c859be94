/*
 * Asks the save service for its problem at start and on a timer; an empty text means none and
 * hides the banner.
 */
#include "ui/SaveBanner.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/sdk/SaveService.hpp"
#include "platform/ui/Label.hpp"

void SaveBanner::update(float dt) {
    updateDT += dt;
    if (updateDT > updateInterval) {
        updateDT = 0;
        check();
    }
}

void SaveBanner::check() {
    SaveService* service = SaveService::current();
    // Having no service counts as having no problem.
    const std::string problem = service ? service->savingProblem() : std::string();
    // The label keeps its last text when the problem ends, since the banner is hidden then.
    if (label && !problem.empty()) label->text = prefix + problem;
    if (banner && banner->activeSelf() != !problem.empty()) banner->setActive(!problem.empty());
}
