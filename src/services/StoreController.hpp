#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/sdk/Purchasing.hpp"

class GameObject;
class Label;

// The in-app store: treats in six sizes and two bundles, sold through the
// platform's purchase service. The connection to the service belongs to the
// run (class-wide), so a purchase the service reports is credited whatever
// scene is active; store objects come and go with the launch scene.
class StoreController : public Component, public Published<StoreController> {
public:
    static inline const std::string TREATS_1 = "treats_1";
    static inline const std::string TREATS_2 = "treats_2";
    static inline const std::string TREATS_3 = "treats_3";
    static inline const std::string TREATS_4 = "treats_4";
    static inline const std::string TREATS_5 = "treats_5";
    static inline const std::string TREATS_6 = "treats_6";
    static inline const std::string STARTER_BUNDLE = "starter_bundle";
    static inline const std::string BUNDLE_1 = "bundle_1";

    struct CatalogueEntry {
        const std::string& id;
        int treats;  // what a treats product credits; 0 for the bundles
    };
    // In the order of the price labels.
    static const std::array<CatalogueEntry, 8>& catalogue();

    // The connected service, set when it reports that it is ready; empty until then.
    static inline PurchaseController* m_StoreController = nullptr;
    static inline PurchaseExtensions* m_StoreExtensionProvider = nullptr;
    // The platform this build runs on; restoring purchases is an iPhone and Mac feature.
    static inline std::string platformName = "LinuxPlayer";

    std::vector<GameObject*> IAPButtons;
    GameObject* IAPUI = nullptr;
    GameObject* restorePurchaseMessage = nullptr;
    GameObject* starterBundle = nullptr;
    GameObject* bundle1 = nullptr;
    std::vector<Label*> priceLabels;  // 8, in catalogue order
    bool priceLabelsUpdated = false;
    // Says while the store is connecting or could not be reached; empty once it is ready.
    Label* storeStatusLabel = nullptr;
    std::string connectingText = "Connecting to the store...";
    std::string unavailableText = "The store is not available right now.";

    void awake() override;
    void start() override;
    void update(float dt) override;

    void Buy_Treat_1() { BuyProductID(TREATS_1); }
    void Buy_Treat_2() { BuyProductID(TREATS_2); }
    void Buy_Treat_3() { BuyProductID(TREATS_3); }
    void Buy_Treat_4() { BuyProductID(TREATS_4); }
    void Buy_Treat_5() { BuyProductID(TREATS_5); }
    void Buy_Treat_6() { BuyProductID(TREATS_6); }
    void Buy_Starter_Bundle() { BuyProductID(STARTER_BUNDLE); }
    void Buy_Bundle_1() { BuyProductID(BUNDLE_1); }

    void RestorePurchases();
    void tempRestorePurchase();
    void openUI();
    void closeUI();
    void showIAPButtons(bool show);

    // Registers the catalogue with the service, unless it is connected or connecting.
    void InitializePurchasing();
    static bool IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

    // The service's answers. They touch only saved values and class-wide state,
    // so they hold in any scene.
    static void OnInitialized(PurchaseController& controller, PurchaseExtensions& extensions);
    static void OnInitializeFailed(InitializationFailureReason reason);
    static PurchaseProcessingResult ProcessPurchase(const Product& purchase);
    static void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason);

    // A new run: forget the connection of an earlier one.
    static void resetConnection();

private:
    void BuyProductID(const std::string& productId);
    void refreshStatus();
    static Purchasing::Listener& listener();
    static inline bool connecting_ = false;
    static inline bool lastAttemptFailed_ = false;
};
