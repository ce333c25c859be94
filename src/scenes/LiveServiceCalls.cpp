#include "scenes/LiveServiceCalls.hpp"

#include "economy/HardCurrencyController.hpp"
#include "economy/OfflineController.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "space/SpaceUIController.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"

void LiveStoreCalls::giveStarterBundle() { HardCurrencyController::grantStarterBundle(); }
void LiveStoreCalls::giveBundle1() { HardCurrencyController::grantBundle1(); }

void LiveStoreCalls::hideAllUIs() {
    if (UIController::Instance) UIController::Instance->hideAllUIs();
}

void LiveStoreCalls::showInGameUI() {
    if (UIController::Instance) UIController::Instance->showInGameUI();
}

void LiveAdvertCalls::toggleSound(bool soundOn) {
    if (SoundController::Instance) SoundController::Instance->toggleSound(soundOn);
}

void LiveAdvertCalls::saveLatestPlayedTimeStamp() { OfflineController::saveLatestPlayedTimeStamp(); }

void LiveAdvertCalls::showAdFailure(int errorCode, const std::string& message) {
    // Colony scenes have no main UI controller.
    if (UIController::Instance) {
        UIController::Instance->showAdFailureUI(errorCode, message);
    } else if (SpaceUIController::Instance) {
        SpaceUIController::Instance->moveOutsideSpaceStation();
    }
}

void LiveAdvertCalls::consoleLog(const std::string& line) {
    if (UIController_ConsoleLog::Instance) UIController_ConsoleLog::Instance->log(line);
}

void LiveServiceCalls::putInto(ServiceRegistry& services) {
    if (!services.has<StoreCalls>()) services.put<StoreCalls>(store_);
    if (!services.has<AdvertCalls>()) services.put<AdvertCalls>(adverts_);
}
