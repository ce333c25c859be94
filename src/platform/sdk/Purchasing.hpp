#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Decimal.hpp"

// The in-app purchase service: the game registers its products, the service
// connects to the platform's store and answers with the products' localised
// prices; a purchase is started by product identifier, and the store reports
// it as made (with a signed receipt) or as failed.
//
// Calls come from the main thread. Every answer comes later, as a main-thread
// task, through the listener given to initialize. The connection belongs to the
// whole run, not to a scene: the listener must outlive every scene.

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// What the listener answers about a reported purchase: Complete finishes it at
// the store; Pending keeps it to be reported again.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    Decimal localizedPrice;            // 0.99
    std::string isoCurrencyCode;       // "USD"
    std::string localizedTitle;
    std::string localizedDescription;
};

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string storeSpecificId;   // the identifier in the platform's store
    bool availableToPurchase = false;
    ProductMetadata metadata;
    bool hasReceipt = false;
    std::string receipt;           // JSON: {"Store", "TransactionID", "Payload"}
    std::string transactionID;
};

// The connected store, handed to the listener when initialisation succeeds.
class PurchaseController {
public:
    virtual ~PurchaseController() = default;
    // The product with this identifier, nullptr when the store has none.
    virtual const Product* withID(std::string_view productId) const = 0;
    virtual std::vector<Product> all() const = 0;
    // Starts a purchase; the answer comes through processPurchase or onPurchaseFailed.
    virtual void initiatePurchase(const Product& product) = 0;
    // Finishes a purchase that the listener left pending.
    virtual void confirmPendingPurchase(const Product& product) = 0;
};

// Platform extensions of the connected store.
class PurchaseExtensions {
public:
    virtual ~PurchaseExtensions() = default;
    // Asks the platform to report earlier purchases again (through processPurchase);
    // `done` gets whether the request went through.
    virtual void restoreTransactions(std::function<void(bool)> done) = 0;
};

class Purchasing {
public:
    // The handlers the service calls; an empty one is skipped.
    struct Listener {
        std::function<void(PurchaseController&, PurchaseExtensions&)> onInitialized;
        std::function<void(InitializationFailureReason)> onInitializeFailed;
        std::function<PurchaseProcessingResult(const Product&)> processPurchase;
        std::function<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
    };

    virtual ~Purchasing() = default;

    // Connects to the store with these products; the listener (not owned) must
    // stay alive while the service may answer. Throws std::exception when the
    // request cannot even be made.
    virtual void initialize(Listener& listener, const std::vector<ProductDefinition>& products) = 0;

    static std::string_view reasonName(InitializationFailureReason reason);
    static std::string_view reasonName(PurchaseFailureReason reason);

    // The one in the running engine's services; throws MissingService when none was put in.
    static Purchasing& current();
};
