/*
 * Imitates a shop with a confirmation dialog and signed receipts. After configure, initialize
 * waits, matches the registered products against the configured list and reports to the listener;
 * initiatePurchase opens the dialog, and confirm or cancel leads to deliver or to a failure
 * answer. Outcomes reach the listener as engine tasks tagged with run_, so startAfresh silences
 * those still queued. askingFor_ holds the product id while a question is open, and a purchase the
 * listener leaves Pending stays in pending_ until confirmPendingPurchase.
 */
#include "platform/demo/DemoStore.hpp"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Device.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalLayer.hpp"
#include "platform/ui/WidgetKit.hpp"

namespace {

// Decodes into the caller's buffer, skipping white space in the text. A seed of 31 bytes is
// refused by the length check, one of 33 because it does not fit; the buffer may then hold part of
// the data.
bool seedBytes(const std::string& base64, unsigned char (&seed)[crypto_sign_SEEDBYTES]) {
    if (sodium_init() < 0) return false;
    std::size_t length = 0;
    if (sodium_base642bin(seed, sizeof seed, base64.data(), base64.size(), " \n\r\t", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    return length == sizeof seed;
}

std::string toBase64(const unsigned char* bytes, std::size_t n) {
    // The encoded length includes the closing zero byte, which resize cuts off again: 32 bytes
    // need room for 45 characters and give 44.
    std::string out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, n, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // Two digits for a byte, plus room for the zero byte that pop_back removes: 16 bytes give 32
    // digits.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

}  // namespace

// ---- Settings

DemoStore::Settings DemoStore::Settings::fromAsset(const AssetFile& file, const std::string& section) {
    auto key = [&](const std::string& k) { return section + "." + k; };
    auto seconds = [&](const std::string& k) {
        return static_cast<float>(file.numberWithin(key(k), 0, 3600, "seconds from 0 to 3600"));
    };
    auto text = [&](const std::string& k) { return file.text(key(k)); };
    if (!file.has(section) || !file.raw(section).is_object()) file.fail(section, "an object");

    Settings s;
    s.initDelay = seconds("initDelay");
    s.purchaseDelay = seconds("purchaseDelay");
    s.storeName = text("storeName");
    s.currency = text("currency");
    s.currencySymbol = text("currencySymbol");
    s.packageName = text("packageName");
    s.signingSeed = text("signingSeed");
    // Decoded here to reject a bad seed at load time rather than at the first purchase; the
    // settings keep the text, and the bytes are wiped.
    unsigned char seed[crypto_sign_SEEDBYTES];
    if (!seedBytes(s.signingSeed, seed)) file.fail(key("signingSeed"), "the base64 text of a 32-byte key seed");
    sodium_memzero(seed, sizeof seed);

    const nlohmann::json& items = file.raw(key("products"));
    if (!items.is_array() || items.empty()) file.fail(key("products"), "a list of products");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = "products[" + std::to_string(i) + "]";
        const nlohmann::json& p = items[i];
        auto field = [&](const char* name) -> std::string {
            // The order of the tests matters: indexing a const json object with a key it lacks is
            // undefined, so contains comes first. A price written as the number 0.99 is refused,
            // as it must be a text.
            if (!p.is_object() || !p.contains(name) || !p[name].is_string() || p[name].get<std::string>().empty())
                file.fail(key(at + "." + name), "a text");
            return p[name].get<std::string>();
        };
        Item item;
        item.id = field("id");
        item.title = field("title");
        item.description = field("description");
        const std::string price = field("price");
        auto parsed = Decimal::parse(price);
        if (!parsed || *parsed < Decimal(0)) file.fail(key(at + ".price"), "a price such as \"0.99\"");
        item.price = *parsed;
        // initialize adds a product for each match it finds, so an id listed twice would be
        // offered twice.
        for (const Item& earlier : s.products) {
            if (earlier.id == item.id) file.fail(key(at + ".id"), "an identifier not listed before");
        }
        s.products.push_back(std::move(item));
    }

    s.screen.sortOrder = file.integer(key("screen.sortOrder"));
    s.screen.title = text("screen.title");
    s.screen.note = text("screen.note");
    s.screen.buyCaption = text("screen.buyCaption");
    s.screen.cancelCaption = text("screen.cancelCaption");
    s.screen.declined = text("screen.declined");
    s.screen.okCaption = text("screen.okCaption");
    s.screen.backdrop = file.color(key("screen.backdrop"));
    s.screen.panel = file.color(key("screen.panel"));
    s.screen.text = file.color(key("screen.text"));
    s.screen.buy = file.color(key("screen.buy"));
    s.screen.cancel = file.color(key("screen.cancel"));
    return s;
}

// ---- The store

DemoStore& DemoStore::current() {
    static DemoStore store;
    return store;
}

void DemoStore::configure(const Settings& settings) {
    settings_ = settings;
    reset();
}

void DemoStore::reset() {
    startAfresh();
    reachable_ = true;
    failing_ = false;
}

void DemoStore::startAfresh() {
    ++run_;
    listener_ = nullptr;
    connecting_ = false;
    connected_ = false;
    products_.clear();
    pending_.clear();
    // Tasks queued earlier see another run_ and return before they lower the count, so it is set
    // to 0 here; lowering it in them as well would subtract them twice.
    inFlight_ = 0;
    closeDialog();
}

// Looked at when the delay of initialize ends, so a change while connecting still counts. A store
// that is already connected stays connected.
void DemoStore::setReachable(bool reachable) {
    reachable_ = reachable;
    Log::write(std::string("DemoStore: ") + (reachable ? "reachable" : "unreachable"));
}

void DemoStore::setFailing(bool failing) {
    failing_ = failing;
    Log::write(std::string("DemoStore: purchases ") + (failing ? "fail" : "go through"));
}

// The key pair follows from the seed alone, so this is the key that verifies the receipts
// signedPurchase makes with the same settings. A seed that cannot be decoded gives an empty text,
// and the secret half is wiped before returning.
std::string DemoStore::publicKey() const {
    unsigned char seed[crypto_sign_SEEDBYTES];
    if (!seedBytes(settings_.signingSeed, seed)) return {};
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(pk, sk, seed);
    sodium_memzero(seed, sizeof seed);
    sodium_memzero(sk, sizeof sk);
    return toBase64(pk, sizeof pk);
}

void DemoStore::answer(std::function<void(Listener&)> call, float delay) {
    const uint64_t run = run_;
    ++inFlight_;
    auto task = [this, run, call = std::move(call)] {
        if (run != run_) return;
        // Lowered before the call, so the answer being delivered no longer counts while its
        // handler runs. It is lowered without a listener too.
        --inFlight_;
        if (listener_ != nullptr) call(*listener_);
    };
    Tasks& tasks = Engine::current().tasks();
    if (delay > 0) tasks.postDelayed(delay, std::move(task));
    else tasks.post(std::move(task));
}

void DemoStore::initialize(Listener& listener, const std::vector<ProductDefinition>& products) {
    // After a failed connection both flags are false, so a caller may try again without a reset.
    if (connecting_ || connected_) throw std::logic_error("DemoStore: already connecting or connected");
    if (settings_.signingSeed.empty()) throw std::logic_error("DemoStore: no signing key was configured");
    listener_ = &listener;
    connecting_ = true;
    Log::write("DemoStore: connecting");
    const uint64_t run = run_;
    ++inFlight_;
    Engine::current().tasks().postDelayed(settings_.initDelay, [this, run, products] {
        if (run != run_) return;
        --inFlight_;
        connecting_ = false;
        if (!reachable_) {
            Log::write("DemoStore: the store could not be reached");
            if (listener_ && listener_->onInitializeFailed)
                listener_->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        products_.clear();
        // The result follows the order of the registered products, and an id the configured list
        // lacks is left out without an error: with a, x and b registered and a and b on sale,
        // products_ holds a and b.
        for (const ProductDefinition& definition : products) {
            for (const Item& item : settings_.products) {
                if (item.id != definition.id) continue;
                Product p;
                p.definition = definition;
                p.storeSpecificId = item.id;
                p.availableToPurchase = true;
                p.metadata.localizedPrice = item.price;
                p.metadata.localizedPriceString = settings_.currencySymbol + item.price.toString();
                p.metadata.isoCurrencyCode = settings_.currency;
                p.metadata.localizedTitle = item.title;
                p.metadata.localizedDescription = item.description;
                products_.push_back(std::move(p));
            }
        }
        if (products_.empty()) {
            Log::write("DemoStore: none of the registered products is sold here");
            if (listener_ && listener_->onInitializeFailed)
                listener_->onInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the callback, so the listener can start a purchase from inside onInitialized.
        connected_ = true;
        Log::write("DemoStore: connected, " + std::to_string(products_.size()) + " products");
        if (listener_ && listener_->onInitialized) listener_->onInitialized(*this, *this);
    });
}

// The pointer leads into products_ and is good until initialize or startAfresh clears that list; a
// caller that needs the product for longer copies it.
const Product* DemoStore::withID(std::string_view productId) const {
    for (const Product& p : products_) {
        if (p.definition.id == productId) return &p;
    }
    return nullptr;
}

// Lets an answer name an id that is not on sale: the product then carries the id and the currency,
// with title and price left at their defaults.
Product DemoStore::productOrUnknown(std::string_view productId) const {
    if (const Product* p = withID(productId)) return *p;
    Product unknown;
    unknown.definition.id = std::string(productId);
    unknown.storeSpecificId = std::string(productId);
    unknown.metadata.isoCurrencyCode = settings_.currency;
    return unknown;
}

void DemoStore::initiatePurchase(const Product& product) {
    const Product chosen = product;  // `product` may be an element of products_
    if (!connected_) {
        answer([chosen](Listener& l) {
            if (l.onPurchaseFailed) l.onPurchaseFailed(chosen, PurchaseFailureReason::PurchasingUnavailable);
        }, 0);
        return;
    }
    if (!askingFor_.empty() || withID(chosen.definition.id) == nullptr) {
        // An open question outranks an unknown product: while a is being asked about, a request
        // for x reports ExistingPurchasePending. A declined notice does not block, as showDeclined
        // has cleared askingFor_.
        const auto reason = askingFor_.empty() ? PurchaseFailureReason::ProductUnavailable
                                               : PurchaseFailureReason::ExistingPurchasePending;
        answer([chosen, reason](Listener& l) {
            if (l.onPurchaseFailed) l.onPurchaseFailed(chosen, reason);
        }, 0);
        return;
    }
    openDialog(chosen);
}

void DemoStore::confirmPendingPurchase(const Product& product) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->transactionID == product.transactionID) {
            Log::write("DemoStore: purchase " + it->transactionID + " completed");
            // erase invalidates the iterator, so the loop ends here. Confirming the same
            // transaction again finds no match and changes nothing.
            pending_.erase(it);
            return;
        }
    }
}

void DemoStore::restoreTransactions(std::function<void(bool)> done) {
    // Every product here is consumable: there is nothing to restore.
    const uint64_t run = run_;
    // Goes to the queue directly because the result belongs to done and not to the listener, and
    // it is not counted in inFlight_. After a fresh start done is not called.
    Engine::current().tasks().post([this, run, done = std::move(done)] {
        if (run == run_ && done) done(true);
    });
}

Product DemoStore::signedPurchase(const Product& product) {
    Product made = product;
    // In run 3, with four orders made before, the id is DEMO.3-5. startAfresh does not set orders_
    // back, so the second number goes on rising.
    const std::string orderId = "DEMO." + std::to_string(run_) + "-" + std::to_string(++orders_);
    const nlohmann::json data = {
        {"orderId", orderId},
        {"packageName", settings_.packageName},
        {"productId", product.definition.id},
        {"purchaseTime", Device::current().now().ticks() / 10'000},
        {"purchaseState", 0},
        {"purchaseToken", randomHex(16)},
    };
    // The text is made once and used for both the signature and the payload, because the signature
    // covers these exact bytes.
    const std::string purchaseData = data.dump();

    unsigned char seed[crypto_sign_SEEDBYTES];
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    if (!seedBytes(settings_.signingSeed, seed)) throw std::logic_error("DemoStore: the signing key is not usable");
    crypto_sign_seed_keypair(pk, sk, seed);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(purchaseData.data()),
                         purchaseData.size(), sk);
    sodium_memzero(seed, sizeof seed);
    sodium_memzero(sk, sizeof sk);

    // The receipt is JSON text inside JSON text: a reader parses the receipt, then Payload, then
    // json to reach orderId. The 64-byte signature becomes 88 base64 characters.
    const nlohmann::json payload = {{"json", purchaseData}, {"signature", toBase64(signature, sizeof signature)}};
    made.transactionID = orderId;
    made.hasReceipt = true;
    made.receipt =
        nlohmann::json{{"Store", settings_.storeName}, {"TransactionID", orderId}, {"Payload", payload.dump()}}.dump();
    return made;
}

// The outcome is settled now and told after purchaseDelay, so a later setFailing does not change
// it. A good purchase is signed before the wait, which makes its purchaseTime the moment of
// confirming.
void DemoStore::deliver(Product product) {
    const bool declines = failing_;
    if (declines) {
        Log::write("DemoStore: payment for " + product.definition.id + " declined");
        answer([product](Listener& l) {
            if (l.onPurchaseFailed) l.onPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
        }, settings_.purchaseDelay);
        return;
    }
    Product made = signedPurchase(product);
    Log::write("DemoStore: " + made.definition.id + " bought, order " + made.transactionID);
    answer([this, made](Listener& l) {
        if (!l.processPurchase) return;
        if (l.processPurchase(made) == PurchaseProcessingResult::Pending) pending_.push_back(made);
    }, settings_.purchaseDelay);
}

bool DemoStore::confirm() {
    if (askingFor_.empty()) return false;
    // Copied before the dialog changes, since both showDeclined and closeDialog clear askingFor_.
    const Product product = productOrUnknown(askingFor_);
    if (failing_) showDeclined();
    else closeDialog();
    deliver(product);
    return true;
}

bool DemoStore::cancel() {
    if (askingFor_.empty()) return false;
    const Product product = productOrUnknown(askingFor_);
    closeDialog();
    Log::write("DemoStore: purchase of " + product.definition.id + " cancelled");
    answer([product](Listener& l) {
        if (l.onPurchaseFailed) l.onPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    }, 0);
    return true;
}

// Returns an empty text when the request was taken, else the reason it was not. Empty does not
// mean paid: with failing_ set the listener still gets PaymentDeclined later. An open question
// about the same product is answered through confirm, so the dialog changes as well.
std::string DemoStore::buyConfirmed(std::string_view productId) {
    if (!connected_) return "the store is not connected";
    if (!askingFor_.empty()) {
        if (askingFor_ != productId) return "the store is asking to confirm " + askingFor_ + " first";
        confirm();
        return {};
    }
    deliver(productOrUnknown(productId));
    return {};
}

// With no question open it still reports UserCancelled, as though the dialog had been shown and
// dismissed.
std::string DemoStore::cancelPurchase(std::string_view productId) {
    if (!connected_) return "the store is not connected";
    if (!askingFor_.empty()) {
        if (askingFor_ != productId) return "the store is asking to confirm " + askingFor_ + ", not " + std::string(productId);
        cancel();
        return {};
    }
    const Product product = productOrUnknown(productId);
    Log::write("DemoStore: purchase of " + product.definition.id + " cancelled");
    answer([product](Listener& l) {
        if (l.onPurchaseFailed) l.onPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    }, 0);
    return {};
}

void DemoStore::openDialog(const Product& product) {
    closeDialog();  // a notice still up from the last purchase
    const Settings::Screen& look = settings_.screen;
    DemoStore* self = this;
    GameObject& root = dialog_.open(screenName, "demoStore", {look.sortOrder, look.backdrop, look.panel}, {0, 0},
                                    {900, 820}, {}, [self] {
                                        self->message_ = nullptr;
                                        self->askingFor_.clear();
                                    });
    widgets::label(root, "demoStoreTitle", {0, 300}, {820, 90}, look.title, 60, look.text);
    widgets::label(root, "demoStoreProduct", {0, 180}, {820, 90}, product.metadata.localizedTitle, 56, look.text);
    message_ = &widgets::label(root, messageLabelName, {0, 70}, {820, 110}, product.metadata.localizedDescription, 40,
                               look.text, Label::Align::Center, false);
    widgets::label(root, "demoStorePrice", {0, -40}, {820, 90}, product.metadata.localizedPriceString, 64, look.text);
    widgets::label(root, "demoStoreNote", {0, -130}, {820, 60}, look.note, 30, look.cancel, Label::Align::Center,
                   false);

    const Color white{1, 1, 1, 1};
    ModalLayer::button(root, cancelButtonName, {-210, -280}, {360, 140}, look.cancelCaption, 52, look.cancel, white,
                       [self] { self->cancel(); });
    ModalLayer::button(root, confirmButtonName, {210, -280}, {360, 140}, look.buyCaption, 52, look.buy, white,
                       [self] { self->confirm(); });

    // Set last, because closeDialog at the top clears it. From here on initiatePurchase refuses
    // further requests, and confirm and cancel have a product to act on.
    askingFor_ = product.definition.id;
}

void DemoStore::showDeclined() {
    // The dialog stays up with the store's own notice and an OK button.
    askingFor_.clear();
    GameObject* root = dialog_.root();
    if (!root || !message_) return;
    const Settings::Screen& look = settings_.screen;
    // The price and the two choices make way for the notice and an OK button, which merely closes
    // the dialog: telling the listener is left to deliver.
    for (const char* name : {confirmButtonName, cancelButtonName, "demoStorePrice"}) {
        if (GameObject* obj = root->child(name)) obj->setActive(false);
    }
    message_->text = look.declined;
    DemoStore* self = this;
    ModalLayer::button(*root, okButtonName, {0, -280}, {360, 140}, look.okCaption, 52, look.buy, Color{1, 1, 1, 1},
                       [self] { self->closeDialog(); });
}

// Sends no answer, so an open question ends silently here and cancel adds the answer itself. It
// may be called with nothing open, as openDialog and startAfresh do not check first.
void DemoStore::closeDialog() {
    askingFor_.clear();
    message_ = nullptr;
    dialog_.close();
}
