/*
 * Tests the demo store on a real engine with the settings the build ships in store.json. A test
 * connects through initialize, buys by calling buyConfirmed or through the dialog, and steps the
 * engine until the listener has recorded the answers. The store is one shared object, so the
 * fixture resets it after each test. The parameterised tests at the end replace one setting at a
 * time and check that the error names it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/demo/DemoStore.hpp"
#include "platform/demo/OfflineAttribution.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

constexpr float kFrame = 0.1f;

// A real engine with the build's demo store on it; the listener writes down every answer.
class DemoStoreTest : public ::testing::Test {
protected:
    DemoStoreTest() {
        Log::setEchoToStderr(false);
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(device);
        engine->scenes().registerScene("A", [](Scene& s) { s.createObject("inA"); });
        engine->scenes().registerScene("B", [](Scene& s) { s.createObject("inB"); });
        engine->scenes().loadScene("A");
        step(1);
        store().configure(DemoStore::Settings::fromAsset(AssetFile::load("store.json"), "demoStore"));
        // The controller arrives only with this callback, so it stays null until a connection has
        // succeeded.
        listener.onInitialized = [this](PurchaseController& c, PurchaseExtensions&) {
            controller = &c;
            answers.push_back("initialized");
        };
        listener.onInitializeFailed = [this](InitializationFailureReason r) {
            answers.push_back("initializeFailed " + std::string(Purchasing::reasonName(r)));
        };
        listener.processPurchase = [this](const Product& p) {
            purchases.push_back(p);
            answers.push_back("purchase " + p.definition.id);
            // The answer is read from the fixture when the purchase is delivered, so a test picks
            // Complete or Pending by setting result before it steps.
            return result;
        };
        listener.onPurchaseFailed = [this](const Product& p, PurchaseFailureReason r) {
            answers.push_back("failed " + p.definition.id + " " + std::string(Purchasing::reasonName(r)));
        };
    }
    ~DemoStoreTest() override {
        // The store outlives the fixture, and one still connected would make initialize throw in
        // the next test. It is reset while the engine still exists.
        store().reset();
        engine.reset();
        Log::setEchoToStderr(true);
    }

    static DemoStore& store() { return DemoStore::current(); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine->step(kFrame);
    }
    // Registers two products by default and waits 1.2 s for the answer. The ASSERT ends this
    // helper alone, so a caller that uses controller relies on the connection having succeeded.
    void connect(std::vector<ProductDefinition> products = {{"treats_1"}, {"bundle_1"}}) {
        store().initialize(listener, products);
        step(12);
        ASSERT_NE(controller, nullptr);
    }

    SimulatedDevice device{DateTime::fromParts(2026, 3, 14, 9, 30, 0)};
    std::unique_ptr<Engine> engine;
    Purchasing::Listener listener;
    PurchaseController* controller = nullptr;
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    std::vector<std::string> answers;
    std::vector<Product> purchases;
};

TEST_F(DemoStoreTest, TheBuildsReceiptsAreSignedWithTheKeyTheGameChecksThemAgainst) {
    const std::string licenceKey = AssetFile::load("store.json").text("licenceKey");
    // The store's public key must equal the key the game ships with, or genuine receipts would
    // fail the check below.
    EXPECT_EQ(store().publicKey(), licenceKey);

    connect();
    // An empty string means the purchase was accepted; otherwise the text gives the reason. The
    // same product is bought twice so that the two transaction IDs can be compared.
    ASSERT_EQ(store().buyConfirmed("treats_1"), "");
    ASSERT_EQ(store().buyConfirmed("treats_1"), "");
    step(10);
    ASSERT_EQ(purchases.size(), 2u);
    // The receipt is JSON inside JSON: Payload is a string holding another document, whose json
    // field is again a string.
    const auto receipt = nlohmann::json::parse(purchases[0].receipt);
    EXPECT_EQ(receipt["Store"], "DemoStore");
    const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    // The signature covers these exact characters, so the text is passed to verify as it came;
    // parsing and writing it again could change spacing or key order.
    const std::string data = payload["json"];
    EXPECT_EQ(nlohmann::json::parse(data)["productId"], "treats_1");
    std::string why;
    EXPECT_TRUE(OfflineAttribution::verify(licenceKey, data, payload["signature"], why)) << why;
    EXPECT_NE(purchases[0].transactionID, purchases[1].transactionID);
    EXPECT_EQ(purchases[0].metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(purchases[0].metadata.isoCurrencyCode, "USD");
}

TEST_F(DemoStoreTest, ConnectsAfterItsDelayWithTheRegisteredProductsItSells) {
    store().initialize(listener, {{"treats_1"}, {"not_sold_here"}});
    // Half a second is still within the connection delay, and the 7 further frames bring it to 1.2
    // s.
    step(5);
    EXPECT_TRUE(answers.empty());
    step(7);
    ASSERT_EQ(answers, std::vector<std::string>{"initialized"});
    ASSERT_NE(controller->withID("treats_1"), nullptr);
    EXPECT_TRUE(controller->withID("treats_1")->availableToPurchase);
    // A product the game registers but the store does not sell is left out, so callers must be
    // ready for null.
    EXPECT_EQ(controller->withID("not_sold_here"), nullptr);
    // Connecting twice is a caller's mistake and throws; after a failed attempt, as in the next
    // test, it is allowed.
    EXPECT_THROW(store().initialize(listener, {{"treats_1"}}), std::logic_error);
}

TEST_F(DemoStoreTest, AnUnreachableStoreFailsToConnectAndCanBeTriedAgain) {
    store().setReachable(false);
    store().initialize(listener, {{"treats_1"}});
    step(12);
    EXPECT_EQ(answers, std::vector<std::string>{"initializeFailed PurchasingUnavailable"});
    // Buying without a connection returns the reason at once and does not go through the listener.
    EXPECT_EQ(store().buyConfirmed("treats_1"), "the store is not connected");
    store().setReachable(true);
    // Uses the same store without a reset, so the failed attempt must not have left it counted as
    // connected.
    connect();
    EXPECT_TRUE(store().isConnected());
}

TEST_F(DemoStoreTest, TheDialogAsksOnceAndOutlivesASceneChange) {
    connect();
    controller->initiatePurchase(*controller->withID("bundle_1"));
    EXPECT_EQ(store().asking(), "bundle_1");
    // The dialog is still open for bundle_1, so this second request is turned down and the first
    // one stays in place.
    controller->initiatePurchase(*controller->withID("treats_1"));
    step(1);
    EXPECT_EQ(answers.back(), "failed treats_1 ExistingPurchasePending");

    engine->scenes().loadScene("B");
    step(1);
    // The button is looked up in scene B, so the click works only if the dialog came across the
    // change. An empty result means it was clicked.
    ASSERT_EQ(UIInput::clickByName(engine->scenes().activeScene(), DemoStore::confirmButtonName), "");
    step(10);
    EXPECT_EQ(answers.back(), "purchase bundle_1");
    EXPECT_EQ(store().asking(), "");
}

TEST_F(DemoStoreTest, APurchaseLeftPendingStaysUntilItIsConfirmed) {
    connect();
    // Stands for a game that has not yet delivered the goods, so the store must keep the purchase.
    result = PurchaseProcessingResult::Pending;
    ASSERT_EQ(store().buyConfirmed("treats_1"), "");
    step(10);
    ASSERT_EQ(store().pendingPurchases().size(), 1u);
    // Passes back the product recorded by the listener, which carries the transaction of this
    // purchase. The list is empty straight after, with no step between.
    controller->confirmPendingPurchase(purchases.back());
    EXPECT_TRUE(store().pendingPurchases().empty());
}

struct BadSetting {
    const char* name;
    const char* key;    // what the error must name
    const char* field;  // JSON path under demoStore to replace
    nlohmann::json value;
};

class DemoStoreSettingsTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(DemoStoreSettingsTest, AMalformedValueIsNamed) {
    nlohmann::json doc = AssetFile::load("store.json").json();
    // Turns the field into a full JSON path, for example /demoStore/products/0/price, where the
    // number picks an entry of the array.
    nlohmann::json::json_pointer at(std::string("/demoStore/") + GetParam().field);
    doc[at] = GetParam().value;
    const AssetFile file = AssetFile::fromJson("store.json", doc);
    try {
        DemoStore::Settings::fromAsset(file, "demoStore");
        // Reached when no error was thrown. FAIL records the failure and returns, so the catch
        // below is not involved.
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().key), std::string::npos) << e.what();
    }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. Prices are given as text and the delay as a number. A repeated ID is
// reported at the later entry, products[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoStoreSettingsTest,
    ::testing::Values(BadSetting{"ShortSeed", "demoStore.signingSeed", "signingSeed", "c2hvcnQ="},
                      BadSetting{"NegativePrice", "demoStore.products[0].price", "products/0/price", "-1"},
                      BadSetting{"PriceNotANumber", "demoStore.products[1].price", "products/1/price", "cheap"},
                      BadSetting{"RepeatedProduct", "demoStore.products[1].id", "products/1/id", "treats_1"},
                      BadSetting{"NegativeDelay", "demoStore.initDelay", "initDelay", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
