#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/sdk/Purchasing.hpp"
#include "platform/ui/ModalLayer.hpp"

class AssetFile;
class Label;

// The desktop's in-app store, offline. It connects after a delay, or fails to
// while it is set unreachable; lists the registered products it sells, with the
// prices of its settings; asks the player to confirm each purchase in a dialog
// of its own above every screen (BUY or CANCEL); fails confirmed purchases while
// it is set to; and reports each purchase made with a receipt signed by its
// Ed25519 key, in the receipt form the attribution service checks. Every answer
// reaches the listener as a main-thread task of the running engine.
//
// One instance serves the whole process (current()). configure or reset begins
// a fresh run: not connected, nothing asked, answers still on their way dropped.
// Main thread only.
class DemoStore : public Purchasing, private PurchaseController, private PurchaseExtensions {
public:
    struct Item {
        std::string id;
        std::string title;
        std::string description;
        Decimal price;  // in `currency`
    };

    // The build's values are in assets/store.json ("demoStore").
    struct Settings {
        float initDelay = 1.0f;       // seconds from initialize to its answer
        float purchaseDelay = 0.5f;   // seconds from a confirmation to the store's answer
        std::string storeName = "DemoStore";
        std::string currency = "USD";
        std::string currencySymbol = "$";
        std::string packageName;      // the app's identifier in the receipts
        std::string signingSeed;      // base64 of the 32-byte seed of the store's Ed25519 key
        std::vector<Item> products;

        struct Screen {
            int sortOrder = 1100;
            std::string title = "Confirm purchase";
            std::string note = "Demo store: no money is charged";
            std::string buyCaption = "BUY";
            std::string cancelCaption = "CANCEL";
            std::string declined = "Payment declined. Nothing was charged.";
            std::string okCaption = "OK";
            Color backdrop{0, 0, 0, 0.7f};
            Color panel{0.95f, 0.95f, 0.97f, 1};
            Color text{0.1f, 0.1f, 0.15f, 1};
            Color buy{0.24f, 0.81f, 0.43f, 1};
            Color cancel{0.6f, 0.62f, 0.7f, 1};
        } screen;

        // Throws AssetError naming the file and key of a value that is missing or malformed.
        static Settings fromAsset(const AssetFile& file, const std::string& section);
    };

    static DemoStore& current();

    void configure(const Settings& settings);
    const Settings& settings() const { return settings_; }
    void reset();  // a store that has not connected, reachable and not failing

    // Testing and driver switches.
    void setReachable(bool reachable);  // false: initialisation fails (PurchasingUnavailable)
    bool reachable() const { return reachable_; }
    void setFailing(bool failing);      // true: confirmed purchases fail (PaymentDeclined)
    bool failing() const { return failing_; }

    bool isConnected() const { return connected_; }
    // The product the dialog asks about; empty when no dialog shows.
    const std::string& asking() const { return askingFor_; }
    // The dialog's buttons. False when no dialog asks.
    bool confirm();
    bool cancel();
    // The player buys `productId` at the store and confirms it (the dialog's
    // purchase when it asks about that product). A product the store does not
    // sell is reported as bought all the same, as a store can for a product the
    // game does not know. Empty when done, else why not.
    std::string buyConfirmed(std::string_view productId);
    // The player cancels a purchase of `productId`. Empty when done, else why not.
    std::string cancelPurchase(std::string_view productId);
    // Answers on their way to the listener.
    int answersInFlight() const { return inFlight_; }
    // Purchases the listener left pending.
    const std::vector<Product>& pendingPurchases() const { return pending_; }

    // The store's public key, base64: what receipts are checked against.
    std::string publicKey() const;

    // Purchasing
    void initialize(Listener& listener, const std::vector<ProductDefinition>& products) override;

    static constexpr const char* screenName = "DemoStoreDialog";
    static constexpr const char* confirmButtonName = "demoStoreConfirm";
    static constexpr const char* cancelButtonName = "demoStoreCancel";
    static constexpr const char* okButtonName = "demoStoreOk";
    static constexpr const char* messageLabelName = "demoStoreMessage";

private:
    // PurchaseController
    const Product* withID(std::string_view productId) const override;
    std::vector<Product> all() const override { return products_; }
    void initiatePurchase(const Product& product) override;
    void confirmPendingPurchase(const Product& product) override;
    // PurchaseExtensions
    void restoreTransactions(std::function<void(bool)> done) override;

    void startAfresh();
    void answer(std::function<void(Listener&)> call, float delay);
    void openDialog(const Product& product);
    void showDeclined();
    void closeDialog();
    void deliver(Product product);  // after purchaseDelay: made, or declined while failing
    Product signedPurchase(const Product& product);
    Product productOrUnknown(std::string_view productId) const;

    Settings settings_;
    bool reachable_ = true;
    bool failing_ = false;

    Listener* listener_ = nullptr;
    uint64_t run_ = 0;
    bool connecting_ = false;
    bool connected_ = false;
    std::vector<Product> products_;
    std::vector<Product> pending_;
    int inFlight_ = 0;
    uint64_t orders_ = 0;

    std::string askingFor_;
    ModalLayer dialog_;         // the confirmation dialog while it shows
    Label* message_ = nullptr;  // on dialog_ while it is open
};
