/*
 * Keeps the refill screen in step with the saved fuel while it is visible. update() calls
 * refresh() on each such frame, and refresh() recomputes the labels and the bar from
 * DataController and the silo controller, keeping no state of its own.
 */
#include "launch/UIController_NoFuel.hpp"

#include <algorithm>

#include "launch/SiloController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "ui/Bar.hpp"

void UIController_NoFuel::update(float) {
    if (noFuelUI && noFuelUI->activeInHierarchy()) refresh();
}

void UIController_NoFuel::refresh() {
    if (launchFuelRequiredLabel) {
        launchFuelRequiredLabel->text =
            "Launch requires " + TextFormat::toString(DataController::maxFuel.get()) + "L fuel";
    }
    const float silo = DataController::currentSilo;
    if (fuelReserveValue) fuelReserveValue->text = TextFormat::fixed1(silo) + "L";

    // The wired controller comes first, then the published one. With neither, the waiting times
    // keep their last text while the fuel labels and the bar still update.
    SiloController* s = siloController ? siloController : SiloController::Instance;
    if (s) {
        // Once the silo holds a tank's worth (or is full) nothing is left to wait for: no negative times.
        const float minutes = static_cast<float>(std::max(0, s->calculateSecondsToFullRocket())) / 60.0f;
        const float hours = static_cast<float>(std::max(0, s->calculateSecondsToFullSilo())) / 3600.0f;
        const std::string hoursText = TextFormat::fixed1(hours);
        if (rocketRefillTimeLabel) rocketRefillTimeLabel->text = TextFormat::fixed1(minutes);
        if (tankRefillTimeLabel) tankRefillTimeLabel->text = hoursText;
        if (RVSavedTimeLabel) RVSavedTimeLabel->text = "Save " + hoursText + "hrs";
        if (RVSavedTimeLabel_Short) RVSavedTimeLabel_Short->text = hoursText + " hours to full refill";
    }

    const float capacity = DataController::getMaxSiloSize();
    // A silo of 30 with room for 120 fills the bar to 0.25. Zero capacity gives an empty bar
    // instead of a division by zero.
    if (refillBar) refillBar->currentPercentage = capacity > 0.0f ? silo / capacity : 0.0f;
}
