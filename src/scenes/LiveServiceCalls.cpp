/*
 * Carries requests from the store, advert and loading code to the controllers and event sinks that
 * fulfil them. Class-wide operations are called directly, while calls to an Instance are dropped
 * when there is none. LiveServiceCalls holds one answerer of each kind, and putInto offers them to
 * the registry.
 */
#include "scenes/LiveServiceCalls.hpp"

#include "economy/HardCurrencyController.hpp"
#include "economy/OfflineController.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "services/EventSinks.hpp"
#include "services/GDPRController.hpp"
#include "space/SpaceUIController.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"

// Both grants are class-wide operations, so they need no live HardCurrencyController.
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

// The main UI wins when both controllers exist. The colony branch receives neither the code nor
// the message, and with neither controller the failure is not shown.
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

void LiveLoadingCalls::logTutorial(const std::string& ftue_step, const std::string& ftue_step_name,
                                   const std::string& ftue_complete, const std::string& ftue_duration) {
    // One lambda serves both sinks, so they get identical arguments. It captures the caller's
    // strings by reference and must not be kept beyond this call.
    EventSinks::toBoth(
        [&](EventLogController& sink) { sink.logTutorial(ftue_step, ftue_step_name, ftue_complete, ftue_duration); });
}

void LiveLoadingCalls::logObjectiveReached(const std::string& player_level, const std::string& objective_step,
                                           const std::string& objective_name, const std::string& fuel_silo_size) {
    EventSinks::toBoth([&](EventLogController& sink) {
        sink.logObjectiveReached(player_level, objective_step, objective_name, fuel_silo_size);
    });
}

// The flag is class-wide, so it can be read while no UIController exists.
bool LiveLoadingCalls::forceConsentFlow() const { return UIController::force_GDPR_test; }

// The consent screen's controller wakes with its screen and publishes itself.
bool LiveLoadingCalls::hasConsentFlow() const { return GDPRController::Instance != nullptr; }

void LiveLoadingCalls::startConsentFlow() {
    if (GDPRController::Instance) GDPRController::Instance->initialise_GDPR_Flow();
}

void LiveServiceCalls::putInto(ServiceRegistry& services) {
    // Each type is tested on its own. A set-up that brought only its own StoreCalls keeps it and
    // still receives the advert and loading answers from here.
    if (!services.has<StoreCalls>()) services.put<StoreCalls>(store_);
    if (!services.has<AdvertCalls>()) services.put<AdvertCalls>(adverts_);
    if (!services.has<LoadingCalls>()) services.put<LoadingCalls>(loading_);
}
