/*
 * Exercises buying in the launch scene by sending text commands through run() and checking the
 * replies, the saved values and the captured log. A purchase is made in one of two ways: by
 * clicking a buy button and answering the demo store's dialog, or in a single step with "store
 * buy". Tests on StoreTest begin once the store is initialized, while those on StoreNotReadyTest
 * begin on the bare driver fixture and so can act while the store is still connecting. Balances
 * are worked out from a new game's 50 treats, so each test depends on starting from a fresh game.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/ServerController.hpp"
#include "platform/demo/DemoStore.hpp"
#include "launch/GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/values/DateTime.hpp"
#include "services/StoreController.hpp"
#include "state/DataController.hpp"
#include "support/DriverFixture.hpp"

namespace {

// The launch scene with the demo store connected (it answers a second after the scene starts).
class StoreTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // 45 frames must outlast the store's one-second answer. If the store is still not
        // initialized after them, the fatal assertion keeps the test body from running at all.
        ASSERT_EQ(run("frames 45"), "ok");
        ASSERT_TRUE(StoreController::IsInitialized());
    }

    DateTime now() { return *DateTime::parse(run("clock")); }
    // Reads the raw saved value, not a label: std::stoi stops at the first non-digit, so the
    // label's "14,050" would come out as 14.
    int treats() { return std::stoi(run("get hardCurrency")); }

    // The in-game screen, with the store screen open.
    void openStore() {
        ASSERT_EQ(run("click openUI"), "ok");
        ASSERT_EQ(run("active IAPUI"), "true");
    }

    // As a fixture member this is constructed before SetUp runs, so it also covers the time in
    // which the store connects. A test that must match only later lines calls clear() first.
    LogCapture log;
};

TEST_F(StoreTest, TheStoreScreenShowsTheStoresPricesAndWhatThePlayerHolds) {
    openStore();
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label Buy_Treat_1Caption"), "$0.99");
    EXPECT_EQ(run("label Buy_Treat_6Caption"), "$39.99");
    EXPECT_EQ(run("label Buy_Starter_BundleCaption"), "$1.99");
    EXPECT_EQ(run("label hardCurrencyCountLabel"), "50");  // a new game's treats
    EXPECT_EQ(run("label storeStatusLabel"), "");
    // The two currencies are shown differently: cash is shortened, 123456 becoming 123.5K, while
    // treats keep every digit and gain a comma.
    ASSERT_EQ(run("set cash 123456"), "ok");
    ASSERT_EQ(run("set hardCurrency 14050"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label softCurrencyCountHud"), "123.5K");
    EXPECT_EQ(run("label hardCurrencyCountLabel"), "14,050");
    // The two bundles take turns: bundle1 stays hidden until the starter bundle has been bought.
    EXPECT_EQ(run("active starterBundle"), "true");
    EXPECT_EQ(run("active bundle1"), "false");

    ASSERT_EQ(run("click closeUI"), "ok");
    EXPECT_EQ(run("active inGameUI"), "true");
    EXPECT_EQ(run("label hardCurrencyCountLabelHud"), "14,050");
}

TEST_F(StoreTest, ThePlayerConfirmsAPurchaseInTheStoresDialogAndTheTreatsArrive) {
    openStore();
    ASSERT_EQ(run("click Buy_Treat_6"), "ok");
    // The click only opens the dialog. Nothing is credited until the player confirms, so the store
    // must still be asking about this product.
    EXPECT_EQ(run("store asking"), "treats_6");
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // reply begins with "error: ".
    EXPECT_EQ(run("click Buy_Treat_1").rfind("error: ", 0), 0u) << "the dialog covers the store screen";
    ASSERT_EQ(run("click demoStoreConfirm"), "ok");
    EXPECT_EQ(run("store asking"), "none");
    // The dialog closes at once, but the purchase result takes some frames to come back, so the
    // balance is checked only after them.
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_EQ(treats(), 50 + 14000);
    EXPECT_TRUE(log.contains("ProcessPurchase: PASS. Product: 'treats_6'"));
    // The receipt the demo store signed passes the attribution service's real check.
    EXPECT_TRUE(log.contains("AppsFlyerController.onInAppBillingSuccess: receipt valid (39.99 USD)"));
    EXPECT_EQ(run("label hardCurrencyCountLabel"), "14,050");
}

TEST_F(StoreTest, ACancelledOrDeclinedPurchaseCreditsNothing) {
    openStore();
    ASSERT_EQ(run("click Buy_Treat_2"), "ok");
    ASSERT_EQ(run("click demoStoreCancel"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_EQ(treats(), 50);
    // Cancelling takes the same failure path as a declined payment; only the logged reason tells
    // them apart.
    EXPECT_TRUE(log.contains("OnPurchaseFailed: FAIL. Product: 'treats_2', PurchaseFailureReason: UserCancelled"));

    // This setting outlives the purchase, which is why it is switched off again before the
    // treats_4 step.
    ASSERT_EQ(run("store fail on"), "ok");
    ASSERT_EQ(run("click Buy_Treat_3"), "ok");
    ASSERT_EQ(run("click demoStoreConfirm"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_EQ(treats(), 50);
    EXPECT_TRUE(log.contains("OnPurchaseFailed: FAIL. Product: 'treats_3', PurchaseFailureReason: PaymentDeclined"));
    // The store says so itself, and the player closes its notice.
    EXPECT_EQ(run("label demoStoreMessage"), "Payment declined. Nothing was charged.");
    ASSERT_EQ(run("click demoStoreOk"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("active DemoStoreDialog").rfind("error: ", 0), 0u);

    ASSERT_EQ(run("store fail off"), "ok");
    ASSERT_EQ(run("store cancel treats_4"), "ok");
    EXPECT_EQ(treats(), 50);
}

// One row of the pack table: the product to buy and the treats it adds to the starting 50.
struct Credit {
    const char* product;
    int treatsAdded;
};

// Combines the connected store of StoreTest with a Credit parameter, so SetUp runs anew for every
// pack.
class StorePurchaseTest : public StoreTest, public ::testing::WithParamInterface<Credit> {};

TEST_P(StorePurchaseTest, EachTreatPackCreditsItsAmount) {
    // "store buy" carries the purchase through to the credit before it returns, so no frames are
    // needed here. For treats_1 the balance becomes 50 + 160 = 210.
    ASSERT_EQ(run(std::string("store buy ") + GetParam().product), "ok");
    EXPECT_EQ(treats(), 50 + GetParam().treatsAdded);
    EXPECT_EQ(run("get incomeBoostEnd"), "");
}

// The last argument names each case after its product, as in "treats_1". GoogleTest requires such
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packs, StorePurchaseTest,
                         ::testing::Values(Credit{"treats_1", 160}, Credit{"treats_2", 500}, Credit{"treats_3", 1200},
                                           Credit{"treats_4", 2500}, Credit{"treats_5", 6500},
                                           Credit{"treats_6", 14000}),
                         [](const auto& info) { return std::string(info.param.product); });

TEST_F(StoreTest, TheStarterBundleGrantsItsContentsOnceThenBundleOneIsOffered) {
    // Fuel and silo are emptied first, so that the full levels checked below can only come from
    // the bundle.
    ASSERT_EQ(run("set currentFuel 0"), "ok");
    ASSERT_EQ(run("set currentSilo 0"), "ok");
    // Taken before the purchase, so the measured time is the two hours plus whatever the store
    // needed to answer; the one-second tolerance covers that.
    const DateTime bought = now();
    ASSERT_EQ(run("store buy starter_bundle"), "ok");
    EXPECT_EQ(treats(), 150);
    EXPECT_EQ(run("get Starter_Bundle_Purchased"), "True");
    // Both boosts end two hours from the purchase (the store answered within the second).
    const double incomeLeft = (*DateTime::parse(run("get incomeBoostEnd")) - bought).totalSeconds();
    EXPECT_NEAR(incomeLeft, 7200, 1.0);
    EXPECT_EQ(run("get fuelTankBoostEnd"), run("get incomeBoostEnd"));
    EXPECT_EQ(DataController::currentFuel.get(), DataController::maxFuel.get());
    EXPECT_EQ(DataController::currentSilo.get(), 2 * DataController::maxSilo.get());  // full, at doubled capacity

    openStore();
    EXPECT_EQ(run("active starterBundle"), "false");
    EXPECT_EQ(run("active bundle1"), "true");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label Buy_Bundle_1Caption"), "$4.99");

    // A second starter bundle is refused before the player pays anything.
    log.clear();
    // Called on the controller directly because the bundle's button is hidden by now. The log was
    // cleared just before, so the refusal found in it belongs to this call.
    StoreController::Instance->Buy_Starter_Bundle();
    EXPECT_EQ(run("store asking"), "none");
    EXPECT_TRUE(log.contains("BuyProductID: FAIL. The starter bundle has been bought already"));

    // The click leaves the dialog asking about bundle_1, and the command that follows confirms
    // that same purchase instead of starting a second one. Treats go from 150 to 400.
    ASSERT_EQ(run("click Buy_Bundle_1"), "ok");
    ASSERT_EQ(run("store buy bundle_1"), "ok");
    EXPECT_EQ(treats(), 400);
    const double afterBundle = (*DateTime::parse(run("get incomeBoostEnd")) - bought).totalSeconds();
    // Still measured from the first purchase: 2 hours running plus 4 added make 6, or 21600
    // seconds. The tolerance is doubled because two purchases have been answered since.
    EXPECT_NEAR(afterBundle, 6 * 3600, 2.0);  // stacked on the two hours running
}

TEST_F(StoreTest, AnUnknownProductCreditsNothingButIsStillValidatedAndCompleted) {
    ASSERT_EQ(run("store buy treats_99"), "ok");
    EXPECT_TRUE(log.contains("ProcessPurchase: FAIL. Unrecognized product: 'treats_99'"));
    EXPECT_TRUE(log.contains("validatePurchase start for treats_99"));
    // An unrecognized purchase must still be completed, or it would stay in the store's pending
    // list.
    EXPECT_TRUE(DemoStore::current().pendingPurchases().empty());
    // Values that a purchase could have changed, each with what a new game holds. The key is
    // printed on failure to show which one moved.
    const std::pair<const char*, const char*> unchanged[] = {
        {"hardCurrency", "50"},      {"Starter_Bundle_Purchased", "False"}, {"incomeBoostEnd", ""},
        {"fuelTankBoostEnd", ""},    {"pendingIncomeBoostHours", "0"},      {"cash", "1000"}};
    for (const auto& [key, value] : unchanged) EXPECT_EQ(run(std::string("get ") + key), value) << key;
}

TEST_F(StoreTest, CreditingComesBeforeReceiptValidation) {
    ASSERT_EQ(run("store buy treats_1"), "ok");
    const auto& lines = log.lines();
    // Gives the index of the first log line containing the fragment, or -1 if there is none. Both
    // returns must be long for the lambda's return type to be deduced.
    auto at = [&](const std::string& fragment) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(fragment) != std::string::npos) return static_cast<long>(i);
        }
        return -1L;
    };
    // The credit line has to exist before positions are compared. Given that, a missing validation
    // line yields -1 and fails the last comparison.
    ASSERT_GE(at(" you just bought treat 1 "), 0);
    EXPECT_LT(at("ProcessPurchase: PASS. Product: 'treats_1'"), at(" you just bought treat 1 "));
    EXPECT_LT(at(" you just bought treat 1 "), at("validatePurchase start for treats_1"));
}

TEST_F(StoreTest, APurchaseCompletedInAColonySceneIsCreditedInFull) {
    ASSERT_EQ(run("set reachedSpace true"), "ok");  // the colony itself, not its arrival scene
    ASSERT_EQ(run("load SpaceStation"), "ok");
    ASSERT_TRUE(waitForScene("SpaceStation"));
    ASSERT_EQ(run("set currentFuel 0"), "ok");
    ASSERT_EQ(run("store buy starter_bundle"), "ok");
    // The bundle adds 100 treats to the starting 50, and treats_2 then adds 500 for 650, the same
    // amounts as in the launch scene.
    EXPECT_EQ(treats(), 150);
    EXPECT_EQ(run("get Starter_Bundle_Purchased"), "True");
    EXPECT_NE(run("get incomeBoostEnd"), "");
    EXPECT_EQ(DataController::currentFuel.get(), DataController::maxFuel.get());
    ASSERT_EQ(run("store buy treats_2"), "ok");
    EXPECT_EQ(treats(), 650);
}

TEST_F(StoreTest, ABundleBoughtWhileLoadingStartsItsBoostsOnceAClockRuns) {
    ASSERT_EQ(run("set reachedSpace true"), "ok");
    ASSERT_EQ(run("load SpaceStation"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    ASSERT_EQ(run("scene"), "Loading");
    // Without a ServerController there is no clock to date the boosts from. The treats are
    // credited at once, 50 + 250, while the four hours wait in the pending counters.
    ASSERT_EQ(ServerController::Instance, nullptr);
    ASSERT_EQ(run("store buy bundle_1"), "ok");
    EXPECT_EQ(treats(), 300);
    EXPECT_EQ(run("get pendingIncomeBoostHours"), "4");

    ASSERT_TRUE(waitForScene("SpaceStation"));
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 2"), "ok");
    // The waiting hours must be cleared once they have become an end time, or they would be
    // granted again.
    EXPECT_EQ(run("get pendingIncomeBoostHours"), "0");
    EXPECT_EQ(run("get pendingFuelTankBoostHours"), "0");
    const double left = (*DateTime::parse(run("get fuelTankBoostEnd")) - now()).totalSeconds();
    // The boost counts from when it started, not from the purchase. Some time has passed since
    // then, so slightly less than 14400 seconds may remain, but never more.
    EXPECT_GT(left, 4 * 3600 - 5);
    EXPECT_LE(left, 4 * 3600);
    EXPECT_EQ(run("active tankBoostButton"), "true");
}

TEST_F(StoreTest, StoreCommandsCheckTheirWords) {
    EXPECT_EQ(run("store").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("store ready maybe").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("store buy").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("click openUI"), "ok");
    EXPECT_EQ(run("click Buy_Treat_1"), "ok");
    // While the dialog is open, "store buy" accepts only the product being asked about; another
    // one is refused and credits nothing.
    EXPECT_EQ(run("store buy treats_2").rfind("error: the store is asking to confirm treats_1", 0), 0u);
    EXPECT_EQ(treats(), 50);
    EXPECT_EQ(run("store buy treats_1"), "ok");  // confirms the dialog's purchase
    EXPECT_EQ(treats(), 210);
}

// ---- The store before it is ready

using StoreNotReadyTest = DriverFixture;

TEST_F(StoreNotReadyTest, AStoreThatCannotBeReachedSellsNothingAndTheNextLaunchSceneTriesAgain) {
    LogCapture log;
    // Has to come before any frames are stepped, so that the attempt already running is the one
    // that fails.
    ASSERT_EQ(run("store ready off"), "ok");  // the first attempt is still under way
    ASSERT_EQ(run("click openUI"), "ok");
    EXPECT_EQ(run("label storeStatusLabel"), "Connecting to the store...");
    // The click itself succeeds; it is the controller that refuses the purchase, before any dialog
    // opens.
    ASSERT_EQ(run("click Buy_Treat_1"), "ok");
    EXPECT_TRUE(log.contains("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(run("store asking"), "none");
    ASSERT_EQ(run("frames 45"), "ok");
    EXPECT_TRUE(log.contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_EQ(run("label storeStatusLabel"), "The store is not available right now.");
    EXPECT_EQ(run("label Buy_Treat_1Caption"), "...");  // as the scene set it
    EXPECT_EQ(run("store buy treats_1").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("get hardCurrency"), "50");

    ASSERT_EQ(run("store ready on"), "ok");
    // Loading the launch scene starts a new connection attempt, which again needs its 45 frames to
    // be answered.
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 45"), "ok");
    EXPECT_TRUE(StoreController::IsInitialized());
    ASSERT_EQ(run("click openUI"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("label Buy_Treat_1Caption"), "$0.99");
}

TEST_F(StoreNotReadyTest, RestoringIsNotSupportedOnThisPlatform) {
    LogCapture log;
    // Lets the store connect first, so the refusal below is due to the platform and not to an
    // uninitialized store.
    ASSERT_EQ(run("frames 45"), "ok");
    StoreController::Instance->RestorePurchases();
    EXPECT_TRUE(log.contains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
    ASSERT_EQ(run("click openUI"), "ok");
    ASSERT_EQ(run("click tempRestorePurchase"), "ok");
    EXPECT_EQ(run("active restorePurchaseMessage"), "true");
    ASSERT_EQ(run("click closeRestorePurchaseMessage"), "ok");
    EXPECT_EQ(run("active restorePurchaseMessage"), "false");
}

}  // namespace
