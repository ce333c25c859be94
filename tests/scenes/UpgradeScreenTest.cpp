/*
 * Plays through the upgrade screen in the real launch scene: prices, purchases, upgrades paid by
 * watching a video, base changes, camera previews and the rocket model on show. A test usually
 * writes saved values, opens the screen from the pad with openUpgrades, presses buttons and then
 * reads labels, saved values or objects of the scene. What is set up at scene start, such as
 * props, base and rocket, needs reloadEarth after the values are written. Colours and cash labels
 * follow only after some frames, so the tests let frames pass before they look at them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Sprite.hpp"
#include "scenes/SceneKit.hpp"
#include "services/ALMAXController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "support/DriverFixture.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// The real launch scene with its upgrade screen, driven as a player would.
class UpgradeScreenTest : public DriverFixture {
protected:
    bool waitForEarth() { return waitForScene("Earth"); }

    // A fresh launch scene on the saved game as it stands (as after a collected launch).
    void reloadEarth() {
        // The scene is built again from the saved values, which is what makes a base or level
        // written with "set" show.
        LoadingSceneController::LoadScene("Earth");
        ASSERT_TRUE(waitForEarth());
        run("frames 2");
    }

    void openUpgrades() {
        // This works only from the pad, where upgradeButton can be pressed, so a test that opens
        // the screen twice must first go back or have the scene reloaded.
        ASSERT_EQ(run("click upgradeButton"), "ok");
        ASSERT_EQ(run("frames 2"), "ok");
        ASSERT_EQ(run("active upgradeUI"), "true");
    }

    // The active scene is looked up on each call, so the helpers follow a reload; a reference kept
    // from before one would belong to the old scene.
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }
    GameObject& object(const std::string& name) {
        // Hidden objects are searched too, since several tests check that something is switched
        // off. A wrong name throws with that name in the message, and the test then fails there
        // instead of following a null pointer.
        GameObject* o = scene().findIncludingInactive(name);
        if (o == nullptr) throw std::runtime_error("no object " + name);
        return *o;
    }
    Vec3 where(const std::string& name) { return object(name).transform().position(); }
};

TEST_F(UpgradeScreenTest, OpeningTheScreenShowsPricesStatsAndTheNextBase) {
    openUpgrades();
    // Small amounts stay plain, so 1000 is "$1000", while 50 million is shortened to "$50.0M".
    EXPECT_EQ(run("label upgradeCash"), "$1000");
    EXPECT_EQ(run("label upgradeSilo"), "500L");
    EXPECT_EQ(run("label upgradeSpeed"), "+0%");
    EXPECT_EQ(run("label upgradeOfflineEarn"), "+0%");
    EXPECT_EQ(run("label siloUpgradeButtonLabel"), "$650");
    EXPECT_EQ(run("label speedUpgradeButtonLabel"), "$600");
    EXPECT_EQ(run("label offlineEarnUpgradeButtonLabel"), "$400");
    EXPECT_EQ(run("label baseUpgradeButtonLabel"), "$50.0M");
    EXPECT_EQ(run("label nextBaseName"), "Medium");
    EXPECT_EQ(run("label nextBaseIncome"), "+$5B");
    EXPECT_EQ(run("label baseIncomeLabel"), "$500K");
    EXPECT_EQ(run("label totalDailyIncomeLabel"), "$1000");
    EXPECT_EQ(run("label fuelSkill"), "Rookie");
    EXPECT_EQ(run("label totalUpgradeDone"), "0");
    EXPECT_EQ(run("label ssIncomeLabel"), "-");  // no colony yet: as the scene set it
    EXPECT_EQ(run("active inGameUI"), "false");
    const std::string buttons = run("buttons");
    for (const char* b : {"upgradeSiloOnClick", "upgradeSpeedOnClick", "upgradeOfflineIdleEarningOnClick",
                          "baseUpgradeButton", "backToLaunchOnClick", "toggleFuelDescription"}) {
        EXPECT_NE(buttons.find(b), std::string::npos) << b << " in " << buttons;
    }
}

// Short of cash a buy button says so in words, not only by turning grey.
TEST_F(UpgradeScreenTest, AButtonThePlayerCannotAffordSaysNeedCash) {
    openUpgrades();
    EXPECT_EQ(run("active upgradeSiloOnClickNoMoney"), "false");  // $650 of $1000
    EXPECT_EQ(run("active baseUpgradeButtonNoMoney"), "true");    // $50.0M
    EXPECT_EQ(run("label baseUpgradeButtonNoMoney"), "NEED CASH");
    ASSERT_EQ(run("set cash 500"), "ok");
    // The buttons are refreshed five times a second, about every 6 frames at 30 a second, so 20
    // frames include at least one refresh after the cash changed.
    run("frames 20");
    EXPECT_EQ(run("active upgradeSiloOnClickNoMoney"), "true");
    EXPECT_EQ(run("active offlineEarnUpgradeButtonLabel"), "true");  // the price stays shown
    EXPECT_EQ(run("active upgradeOfflineIdleEarningOnClickNoMoney"), "false");  // $400 of $500
}

TEST_F(UpgradeScreenTest, EachUpgradeCostsItsPriceAndRaisesItsSavedValues) {
    // Each row names a button, the cash left from 1000 and two saved values to check: 1000 - 650 =
    // 350, 1000 - 600 = 400, 1000 - 400 = 600. The offline row uses its second pair to show that
    // the silo level stays at 0.
    struct Case {
        const char* button;
        const char* cash;  // after paying, from 1000
        const char* key1;
        const char* value1;
        const char* key2;
        const char* value2;
    };
    for (const Case& c :
         {Case{"upgradeSiloOnClick", "350", "maxSilo", "503", "siloUpgradeLevel", "1"},
          Case{"upgradeSpeedOnClick", "400", "speedBonus", "1", "speedUpgradeLevel", "1"},
          Case{"upgradeOfflineIdleEarningOnClick", "600", "offlineCashBonus", "1", "siloUpgradeLevel", "0"}}) {
        SCOPED_TRACE(c.button);
        // The reset puts the cash back to 1000; without it the second row would start from the 350
        // the first one left. It also has to come before markAllShown, or it would undo that.
        DataController().setupNewGame();
        UIController_Tutorial::markAllShown();  // still past the tutorial
        openUpgrades();
        ASSERT_EQ(run(std::string("click ") + c.button), "ok");
        EXPECT_EQ(run("get cash"), c.cash);
        EXPECT_EQ(run(std::string("get ") + c.key1), c.value1);
        EXPECT_EQ(run(std::string("get ") + c.key2), c.value2);
        run("frames 2");
        EXPECT_EQ(run("label upgradeCash"), std::string("$") + c.cash);
        // Back to the pad, because the next round opens the screen again from there.
        ASSERT_EQ(run("click backToLaunchOnClick"), "ok");
    }
}

TEST_F(UpgradeScreenTest, APurchaseIsReportedToBothSinksWithTheTierBeforeIt) {
    run("set siloUpgradeLevel 9");
    // Enough for the cash upgrade that follows the video, whose price has grown with the level.
    run("set cash 1000000");
    openUpgrades();
    run("events");  // what the start-up sent
    // Set after the start-up events are dropped and before the video is asked for, since its event
    // carries the 250 as fuel_silo_size.
    run("set currentSilo 250");
    ASSERT_EQ(run("click siloAdOnClick"), "ok");
    // The continuation is called directly instead of letting the video play, which raises the
    // level from 9 to 10 at once.
    UIController_Upgrade::Instance->siloAd_Continue();
    ASSERT_EQ(run("click upgradeSiloOnClick"), "ok");
    nlohmann::json seen = nlohmann::json::array();
    for (const auto& e : nlohmann::json::parse(run("events"))) {
        const std::string name = e.at("name").get<std::string>();
        // rfind with position 0 can match only at the very start, so this tests for the prefix
        // "upgraded_".
        if (name.rfind("upgraded_", 0) == 0 || name == "unlocked_unit" || name == "rv_upgrade_booster") {
            seen.push_back({e.at("sink"), e.at("name"), e.at("params")});
        }
    }
    const nlohmann::json video = {{"player_level", "1"}, {"fuel_silo_size", "250"}, {"video_location", "SiloUpgrade"}};
    const nlohmann::json rookie = {{"type", "silo"}, {"level_desc", "Rookie"}};
    const nlohmann::json trained = {{"type", "silo"}, {"level_desc", "Trained"}};
    // The comparison covers the order as well as the content. The json library turns a braced list
    // of name and value pairs into an object, as for the params above, while these rows of three
    // items stay arrays like those pushed into seen.
    const nlohmann::json expected = {
        {"AppsFlyerController", "rv_upgrade_booster", video}, {"FBController", "rv_upgrade_booster", video},
        // the video's upgrade, named by the tier before it
        {"AppsFlyerController", "unlocked_unit", rookie},     {"AppsFlyerController", "upgraded_silo", rookie},
        {"FBController", "unlocked_unit", rookie},            {"FBController", "upgraded_silo", rookie},
        // the cash one after it, from the new tier
        {"AppsFlyerController", "unlocked_unit", trained},    {"AppsFlyerController", "upgraded_silo", trained},
        {"FBController", "unlocked_unit", trained},           {"FBController", "upgraded_silo", trained}};
    EXPECT_EQ(seen, expected);
}

TEST_F(UpgradeScreenTest, ASpeedUpgradeAtFourCostsItsExactPrice) {
    run("set speedBonus 4");
    run("set speedUpgradeLevel 4");
    run("set cash 10000");
    openUpgrades();
    ASSERT_EQ(run("click upgradeSpeedOnClick"), "ok");
    // The factor is a float widened to double, and the same conversion is needed here because the
    // comparison has no tolerance. 1.43 to the power 4 is about 4.1816, so the price is about
    // 2508.97 and about 7491.03 remain.
    EXPECT_EQ(DataController::cash.get(), 10000.0 - 600.0 * std::pow(static_cast<double>(1.43f), 4));
    EXPECT_EQ(run("get speedBonus"), "5");
    EXPECT_EQ(run("get speedUpgradeLevel"), "5");
}

TEST_F(UpgradeScreenTest, BoughtUpgradesShowAsPropsOnTheBase) {
    run("set cash 1000000");
    run("set siloUpgradeLevel 4");
    // Level 4 is loaded first, so the scene starts without a silo prop and the purchase alone must
    // bring it up.
    reloadEarth();
    EXPECT_EQ(run("active SiloProp_0"), "false");
    openUpgrades();
    ASSERT_EQ(run("click upgradeSiloOnClick"), "ok");  // 4 -> 5: the first prop
    // 1.5 to the power 4 is 5.0625, so the price is 3290.625, and 1000000 - 3290.625 gives this
    // text.
    EXPECT_EQ(run("get cash"), "996709.375");          // 650 x 1.5^4 paid
    EXPECT_EQ(run("active SiloProp_0"), "true");
    EXPECT_EQ(run("active SiloProp_1"), "false");
    EXPECT_EQ(run("active SpeedProp_0"), "false");
}

TEST_F(UpgradeScreenTest, TooLittleCashBuysNothingAndGreysTheButtons) {
    run("set cash 500");
    openUpgrades();
    ASSERT_EQ(run("frames 10"), "ok");  // the colours follow the cash five times a second
    const Style& st = Style::get();
    EXPECT_EQ(object("upgradeSiloOnClick").getComponent<Sprite>()->color, st.buttonDisabled);      // 650
    EXPECT_EQ(object("upgradeSpeedOnClick").getComponent<Sprite>()->color, st.buttonDisabled);     // 600
    EXPECT_EQ(object("upgradeOfflineIdleEarningOnClick").getComponent<Sprite>()->color, st.buttonGood);  // 400
    EXPECT_EQ(object("baseUpgradeButton").getComponent<Sprite>()->color, st.buttonDisabled);

    // A grey button still accepts the press, so the refusal has to come from the purchase itself;
    // the saved values below prove that it does.
    ASSERT_EQ(run("click upgradeSiloOnClick"), "ok");
    ASSERT_EQ(run("click upgradeSpeedOnClick"), "ok");
    EXPECT_EQ(run("get cash"), "500");
    EXPECT_EQ(run("get maxSilo"), "500");
    EXPECT_EQ(run("get siloUpgradeLevel"), "0");
    EXPECT_EQ(run("get speedBonus"), "0");

    // 500 - 400 leaves 100. The next price is 640, 1.6 times the first, so the button turns grey
    // at the following refresh.
    ASSERT_EQ(run("click upgradeOfflineIdleEarningOnClick"), "ok");
    EXPECT_EQ(run("get cash"), "100");
    ASSERT_EQ(run("frames 10"), "ok");
    EXPECT_EQ(object("upgradeOfflineIdleEarningOnClick").getComponent<Sprite>()->color, st.buttonDisabled);  // 640 now
}

TEST_F(UpgradeScreenTest, TheUpgradeThatReachesATierIsOnlyForAVideo) {
    run("set siloUpgradeLevel 9");  // the next one is 10, a tier
    run("set cash 1000000");
    openUpgrades();
    // The video button takes the place of the cash button, and only in the row that has reached
    // its tier: the speed row keeps its normal one.
    EXPECT_EQ(run("active upgradeSiloOnClick"), "false");
    EXPECT_EQ(run("active siloAdOnClick"), "true");
    EXPECT_EQ(run("active upgradeSpeedOnClick"), "true");
    EXPECT_EQ(run("active speedAdOnClick"), "false");

    ASSERT_EQ(run("click siloAdOnClick"), "ok");
    // The reward type can be checked only where an advert controller exists; without one the test
    // goes on with the continuation below.
    if (ALMAXController::Instance) {
        EXPECT_EQ(ALMAXController::Instance->currentRewardType, RewardType::SiloUpgrade);
    }
    EXPECT_EQ(run("get siloUpgradeLevel"), "9");  // nothing before the video was watched

    ASSERT_NE(UIController_Upgrade::Instance, nullptr);
    UIController_Upgrade::Instance->siloAd_Continue();
    EXPECT_EQ(run("get siloUpgradeLevel"), "10");
    // Only the one upgrade adds to the silo, 500 to 503: the level 9 was written by hand and
    // brought no capacity with it.
    EXPECT_EQ(run("get maxSilo"), "503");
    EXPECT_EQ(run("get cash"), "1000000");  // free
    EXPECT_EQ(run("active upgradeSiloOnClick"), "true");
    EXPECT_EQ(run("active siloAdOnClick"), "false");
    EXPECT_EQ(run("active SiloProp_1"), "true");  // 10 upgrades, one prop per 5
    run("frames 2");
    EXPECT_EQ(run("label fuelSkill"), "Trained");
}

TEST_F(UpgradeScreenTest, TheMediumBaseIsBoughtAndTheSceneReloadsOnIt) {
    run("set cash 60000000");
    openUpgrades();
    ASSERT_EQ(run("click baseUpgradeButton"), "ok");
    // 60 million minus the price of 50 million. The cash and the new base are saved at once,
    // before the reload has finished.
    EXPECT_EQ(run("get cash"), "10000000");
    EXPECT_EQ(run("get baseID"), "2");
    ASSERT_TRUE(waitForEarth());
    run("frames 2");
    EXPECT_EQ(run("active upgradeUI"), "false");  // a fresh scene
    // The medium base stands under the rocket now, with its own smoke and camera.
    EXPECT_FLOAT_EQ(where("MediumBase").x, where("Rocket").x);
    EXPECT_NE(where("SmallBase").x, where("Rocket").x);
    EXPECT_EQ(run("active MediumBaseGroundSmoke"), "true");
    EXPECT_EQ(run("active SmallBaseGroundSmoke"), "false");
    EXPECT_TRUE(object("RocketCameraCloseUp").activeSelf());  // the medium base below level 20
    EXPECT_FALSE(object("RocketCameraNormal").activeSelf());

    openUpgrades();
    EXPECT_EQ(run("label nextBaseName"), "Large");
    EXPECT_EQ(run("label baseUpgradeButtonLabel"), "$1.0bb");
    EXPECT_EQ(run("label baseIncomeLabel"), "$5B");
}

TEST_F(UpgradeScreenTest, WithoutTheCashTheBaseButtonPreviewsTheNextBase) {
    openUpgrades();
    // Camera positions are compared exactly, so the move must be over first; three seconds are
    // enough for that.
    ASSERT_EQ(run("advance 3"), "ok");
    EXPECT_EQ(where("HomeCamera"), where("SmallBaseUpgradeView"));

    // The same button buys or previews depending on the cash. With 1000 against a price of 50
    // million only the camera moves, and the saved base and cash stay as they were.
    ASSERT_EQ(run("click baseUpgradeButton"), "ok");
    EXPECT_EQ(run("get baseID"), "1");
    EXPECT_EQ(run("get cash"), "1000");
    ASSERT_EQ(run("advance 3"), "ok");
    EXPECT_EQ(where("HomeCamera"), where("mediumBaseCamera"));
    ASSERT_EQ(run("advance 2"), "ok");
    EXPECT_EQ(where("HomeCamera"), where("mediumBaseCamera"));  // stays on the preview

    // Buying an upgrade ends the preview: back to the owned base.
    ASSERT_EQ(run("click upgradeOfflineIdleEarningOnClick"), "ok");
    ASSERT_EQ(run("advance 3"), "ok");
    EXPECT_EQ(where("HomeCamera"), where("SmallBaseUpgradeView"));

    ASSERT_EQ(run("click baseUpgradeButton"), "ok");
    // The screen is left one second after the preview starts, which may be in the middle of the
    // move, and the camera must still end at the home view and not at the upgrade view.
    ASSERT_EQ(run("advance 1"), "ok");
    ASSERT_EQ(run("click backToLaunchOnClick"), "ok");
    EXPECT_EQ(run("active inGameUI"), "true");
    EXPECT_EQ(run("active upgradeUI"), "false");
    ASSERT_EQ(run("advance 3"), "ok");
    EXPECT_EQ(where("HomeCamera"), where("SmallBaseHomeView"));
}

TEST_F(UpgradeScreenTest, TheBigBaseHidesTheBaseButton) {
    // 3 is the largest base, so there is no next one to buy or preview.
    run("set baseID 3");
    reloadEarth();
    EXPECT_FLOAT_EQ(where("BigBase").x, where("Rocket").x);
    openUpgrades();
    EXPECT_EQ(run("active baseUpgradeButton"), "false");
    EXPECT_EQ(run("label baseIncomeLabel"), "$50cc");
    EXPECT_TRUE(object("RocketCameraNormal").activeSelf());
}

TEST_F(UpgradeScreenTest, TheRocketModelOfTheSavedLevelShows) {
    struct Case {
        int level;
        int shown;
    };
    // The levels cover both ends and one in between. There are 30 models, so level 35 has to stay
    // on model 30 instead of showing none.
    for (const Case c : {Case{1, 1}, Case{7, 7}, Case{30, 30}, Case{35, 30}}) {
        run("set level " + std::to_string(c.level));
        reloadEarth();
        // All 30 models are asked, so a second model left on by mistake fails the test as well.
        for (int n = 1; n <= 30; ++n) {
            EXPECT_EQ(run("active Rocket_Level_" + std::to_string(n)), n == c.shown ? "true" : "false")
                << "level " << c.level << ", model " << n;
        }
    }
}

TEST_F(UpgradeScreenTest, DescriptionsToggleOneAtATime) {
    openUpgrades();
    EXPECT_EQ(run("active fuelDescription"), "false");
    ASSERT_EQ(run("click toggleFuelDescription"), "ok");
    EXPECT_EQ(run("active fuelDescription"), "true");
    // The explanation takes no clicks: the row's buttons stay reachable.
    EXPECT_NE(run("buttons").find("upgradeSiloOnClick"), std::string::npos);
    ASSERT_EQ(run("click toggleSpeedDescription"), "ok");
    EXPECT_EQ(run("active fuelDescription"), "false");
    EXPECT_EQ(run("active speedDescription"), "true");
    // A second press on the same button closes its own text again, so no description is open at
    // the end.
    ASSERT_EQ(run("click toggleSpeedDescription"), "ok");
    EXPECT_EQ(run("active speedDescription"), "false");
}

TEST_F(UpgradeScreenTest, ColonyIncomesShowPerDay) {
    // The saved income counts per second: 2 x 86400 seconds a day is 172800, shown as "$172.8K".
    run("set moonIncome 2");
    openUpgrades();
    EXPECT_EQ(run("label moonIncomeLabel"), "$172.8K");
    EXPECT_EQ(run("label ssIncomeLabel"), "-");
    // Changed while the screen is open: one frame must be enough for the locks to follow. The
    // stage lists start with index 0 for space, but the distance groups and lock icons use index 1
    // for it.
    run("set reachedSpace true");
    run("frames 1");
    EXPECT_EQ(run("active stageUnlocks_0"), "true");
    EXPECT_EQ(run("active stageLocks_0"), "false");
    EXPECT_EQ(run("active distanceGroups_1"), "true");
    EXPECT_EQ(run("active lockIcons_1"), "false");
    EXPECT_EQ(run("active lockIcons_2"), "true");
}

}  // namespace
