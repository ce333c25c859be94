/*
 * Fills the out-of-fuel screen through the shared steps; the cash comes first because the closing
 * log reports the amount saved there.
 */
#include "launch/UIController_GameOver.hpp"

#include "launch/GameController.hpp"
#include "platform/engine/Log.hpp"

void UIController_GameOver::updateLabels() {
    GameController* g = game();
    Log::write("GameController.Instance.currentDistance=" + (g ? g->currentDistance.toString() : std::string("?")));

    updateCashLabels();
    updateDistanceLabels();
    updateNewRecord();
    initialiseDestinationGroup();

    logLaunchFinished();
}
