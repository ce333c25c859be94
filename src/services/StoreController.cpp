/*
 * Runs the shop from connecting to the purchase service through buying to crediting. A store
 * object's start hands the catalogue to the service, whose answers come back through static
 * callbacks and set the class-wide connection. Each frame the object reads that state to fill the
 * price labels, choose the bundle on offer and show the connection status. A buy call only starts
 * a purchase; the treats or the bundle are credited in ProcessPurchase, when the service reports
 * it.
 */
#include "services/StoreController.hpp"

#include <exception>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/StoreCalls.hpp"
#include "state/DataController.hpp"

namespace {
// Null is skipped, so a store object with some of its parts unset still works.
void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}
}  // namespace

// ProcessPurchase takes an entry with 0 treats for a bundle, and credits any such entry other than
// the starter bundle as bundle 1. A further product without treats therefore needs its own branch
// there.
const std::array<StoreController::CatalogueEntry, 8>& StoreController::catalogue() {
    static const std::array<CatalogueEntry, 8> entries = {{
        {TREATS_1, 160},
        {TREATS_2, 500},
        {TREATS_3, 1200},
        {TREATS_4, 2500},
        {TREATS_5, 6500},
        {TREATS_6, 14000},
        {STARTER_BUNDLE, 0},
        {BUNDLE_1, 0},
    }};
    return entries;
}

// Static, so the reference given to the service outlives the store object that made the
// connection. The callbacks capture no object for the same reason.
Purchasing::Listener& StoreController::listener() {
    static Purchasing::Listener l{
        [](PurchaseController& c, PurchaseExtensions& e) { OnInitialized(c, e); },
        [](InitializationFailureReason r) { OnInitializeFailed(r); },
        [](const Product& p) { return ProcessPurchase(p); },
        [](const Product& p, PurchaseFailureReason r) { OnPurchaseFailed(p, r); },
    };
    return l;
}

// Statics outlive the store objects and scenes. A pointer left over from an earlier run would make
// the store look connected, and start would not connect again.
void StoreController::resetConnection() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    connecting_ = false;
    lastAttemptFailed_ = false;
}

void StoreController::awake() {
    publish();
    // This object's own labels still need their prices, even when an earlier store object made the
    // connection.
    priceLabelsUpdated = false;
}

void StoreController::start() {
    if (m_StoreController == nullptr) InitializePurchasing();
    refreshStatus();
}

void StoreController::InitializePurchasing() {
    if (IsInitialized()) return;
    // An attempt still under way answers later; a second one would only be refused.
    if (connecting_) return;
    std::vector<ProductDefinition> products;
    for (const CatalogueEntry& entry : catalogue()) products.push_back({entry.id, ProductType::Consumable});
    try {
        // Set before the call, so that an answer arriving from inside initialize is not
        // overwritten afterwards.
        connecting_ = true;
        lastAttemptFailed_ = false;
        Purchasing::current().initialize(listener(), products);
    } catch (const std::exception& e) {
        // With the flag cleared, the start of a later store object can try again.
        connecting_ = false;
        lastAttemptFailed_ = true;
        Log::write(std::string("InitializePurchasing failed: ") + e.what());
    }
}

void StoreController::OnInitialized(PurchaseController& controller, PurchaseExtensions& extensions) {
    Log::write("OnInitialized: PASS");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    connecting_ = false;
    lastAttemptFailed_ = false;
}

void StoreController::OnInitializeFailed(InitializationFailureReason reason) {
    connecting_ = false;
    lastAttemptFailed_ = true;
    Log::write("OnInitializeFailed InitializationFailureReason:" + std::string(Purchasing::reasonName(reason)));
}

void StoreController::update(float) {
    // Done once per object, as soon as the service is ready. A null label or an unknown product
    // keeps its old text, and the shorter of the two lists ends the loop.
    if (!priceLabelsUpdated && IsInitialized()) {
        const auto& entries = catalogue();
        for (std::size_t i = 0; i < entries.size() && i < priceLabels.size(); ++i) {
            const Product* product = m_StoreController->withID(entries[i].id);
            if (priceLabels[i] && product) priceLabels[i]->text = product->metadata.localizedPriceString;
        }
        priceLabelsUpdated = true;
    }
    // Bundle 1 takes the starter bundle's place once that has been bought, so one of the two is
    // offered at a time.
    if (IAPUI && IAPUI->activeInHierarchy()) {
        const bool bought = DataController::Starter_Bundle_Purchased;
        setActive(starterBundle, !bought);
        setActive(bundle1, bought);
    }
    refreshStatus();
}

void StoreController::refreshStatus() {
    if (!storeStatusLabel) return;
    // The unavailable text needs a failed attempt and none under way; every other unready state
    // reads as connecting.
    if (IsInitialized()) storeStatusLabel->text.clear();
    else storeStatusLabel->text = lastAttemptFailed_ && !connecting_ ? unavailableText : connectingText;
}

// A refusal ends in the log and changes no saved value. Success here means only that the purchase
// was started, since crediting waits for ProcessPurchase.
void StoreController::BuyProductID(const std::string& productId) {
    try {
        if (!IsInitialized()) {
            Log::write("BuyProductID FAIL. Not initialized.");
            return;
        }
        // The starter bundle is offered once: a second one is refused before the player pays.
        if (productId == STARTER_BUNDLE && DataController::Starter_Bundle_Purchased) {
            Log::write("BuyProductID: FAIL. The starter bundle has been bought already");
            return;
        }
        const Product* product = m_StoreController->withID(productId);
        if (product == nullptr || !product->availableToPurchase) {
            Log::write("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
            return;
        }
        Log::write("Purchasing product asychronously: '" + product->definition.id + "'");
        m_StoreController->initiatePurchase(*product);
    } catch (const std::exception& e) {
        Log::write(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
}

PurchaseProcessingResult StoreController::ProcessPurchase(const Product& purchase) {
    const std::string& id = purchase.definition.id;
    bool recognised = false;
    for (const CatalogueEntry& entry : catalogue()) {
        if (entry.id != id) continue;
        recognised = true;
        Log::write("ProcessPurchase: PASS. Product: '" + id + "'");
        // For treats_3 the saved hard currency grows by 1200. The bundles have 0 treats and go to
        // the branches below.
        if (entry.treats > 0) {
            if (id == TREATS_1) Log::write(" you just bought treat 1 ");
            DataController::hardCurrency = DataController::hardCurrency + entry.treats;
        } else if (id == STARTER_BUNDLE) {
            StoreCalls::current().giveStarterBundle();
            // Set after the grant, so a grant that throws does not leave the bundle marked as
            // bought.
            DataController::Starter_Bundle_Purchased = true;
        } else {
            StoreCalls::current().giveBundle1();
        }
        break;
    }
    // An unknown id credits nothing, but is still passed to validation and reported as complete.
    if (!recognised) Log::write("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");

    // The purchase is credited first and validated after; validation answers later
    // and takes nothing back.
    AppsFlyerController::validatePurchase(id, purchase.receipt, purchase.metadata.localizedPrice,
                                          purchase.metadata.isoCurrencyCode);
    return PurchaseProcessingResult::Complete;
}

void StoreController::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    Log::write("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
               "', PurchaseFailureReason: " + std::string(Purchasing::reasonName(reason)));
}

void StoreController::RestorePurchases() {
    if (!IsInitialized()) {
        Log::write("RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (platformName == "IPhonePlayer" || platformName == "OSXPlayer") {
        Log::write("RestorePurchases started ...");
        // The callback only logs the outcome; nothing is credited here.
        m_StoreExtensionProvider->restoreTransactions([](bool result) {
            Log::write(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                       ". If no further messages, no purchases available to restore.");
        });
        return;
    }
    Log::write("RestorePurchases FAIL. Not supported on this platform. Current = " + platformName);
}

void StoreController::tempRestorePurchase() { setActive(restorePurchaseMessage, true); }

void StoreController::openUI() {
    // Hidden before IAPUI is shown, so the shop ends up visible even if this call covers its
    // screen too.
    StoreCalls::current().hideAllUIs();
    setActive(IAPUI, true);
    setActive(restorePurchaseMessage, false);
    update(0);  // the right bundle shows from the first frame
}

// Does not switch IAPUI off itself but leaves that to hideAllUIs. The in-game screen comes last,
// as hiding after it could take it away again.
void StoreController::closeUI() {
    StoreCalls& screens = StoreCalls::current();
    screens.hideAllUIs();
    screens.showInGameUI();
}

void StoreController::showIAPButtons(bool show) {
    for (GameObject* button : IAPButtons) setActive(button, show);
}
