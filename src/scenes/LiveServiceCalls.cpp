#include "scenes/LiveServiceCalls.hpp"

#include "economy/HardCurrencyController.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "ui/UIController.hpp"

void LiveStoreCalls::giveStarterBundle() { HardCurrencyController::grantStarterBundle(); }
void LiveStoreCalls::giveBundle1() { HardCurrencyController::grantBundle1(); }

void LiveStoreCalls::hideAllUIs() {
    if (UIController::Instance) UIController::Instance->hideAllUIs();
}

void LiveStoreCalls::showInGameUI() {
    if (UIController::Instance) UIController::Instance->showInGameUI();
}

void LiveServiceCalls::putInto(ServiceRegistry& services) {
    if (!services.has<StoreCalls>()) services.put<StoreCalls>(store_);
}
