/*
 * Drives the rocket-upgrade screen through a complete launch scene and checks what it shows, what
 * it charges and which analytics events it sends. The fixture builds the screen by hand, wires its
 * labels, bars, buttons and effect points, and then runs one frame before a test begins. Tests
 * write the static DataController fields, which the screen and the game object both work from, and
 * then either step a frame to trigger the refresh or call a click handler directly. Results are
 * read back from the widgets, from DataController and from the recorded event list, where the
 * order of events matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "launch/CameraLerp.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "state/ColonyTable.hpp"
#include "state/OtherUtilities.hpp"
#include "support/LaunchFixture.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/NoMoneyChangeColour.hpp"

namespace {

// These serve both as the button colours for enough and too little cash and as the colours of the
// three skill tiers, so a green background means the second tier.
const Color kGrey{0.5f, 0.5f, 0.5f, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The launch scene of LaunchFixture with an upgrade screen on it, every field wired.
class UpgradeScreenUnitTest : public LaunchFixture {
protected:
    // The order matters: the save and the Earth scene come first, because the screen's objects are
    // created in whichever scene is active after loading. The wiring must be complete before the
    // closing step, which is the first frame the screen sees.
    void SetUp() override {
        savedGame();
        loadEarth();
        Scene& s = engine->scenes().activeScene();
        GameObject& root = s.createObject("UpgradeScreen");
        screen = &root.addComponent<UIController_Upgrade>();
        screen->upgradeUI = &s.createObject("upgradeUI", &root);
        // The text "as built" is a sentinel. A test that still finds it after a refresh knows that
        // the screen chose not to write the label, which an empty text could not tell apart from
        // writing an empty value.
        auto label = [&](const char* name) {
            Label& l = s.createObject(name, screen->upgradeUI).addComponent<Label>();
            l.text = "as built";
            return &l;
        };
        auto bar = [&](const char* name) { return &s.createObject(name, screen->upgradeUI).addComponent<Bar>(); };
        auto sprite = [&](const char* name) { return &s.createObject(name, screen->upgradeUI).addComponent<Sprite>(); };
        auto thing = [&](const std::string& name) { return &s.createObject(name, screen->upgradeUI); };
        auto colour = [&](const char* name) {
            GameObject& o = *thing(name);
            o.addComponent<Sprite>();
            auto& c = o.addComponent<NoMoneyChangeColour>();
            c.gotMoneyColour = kGreen;
            c.noMoneyColour = kGrey;
            return &c;
        };
        screen->upgradeCash = label("upgradeCash");
        screen->upgradeSilo = label("upgradeSilo");
        screen->upgradeSpeed = label("upgradeSpeed");
        screen->upgradeOfflineEarn = label("upgradeOfflineEarn");
        screen->siloUpgradeButtonLabel = label("siloUpgradeButtonLabel");
        screen->speedUpgradeButtonLabel = label("speedUpgradeButtonLabel");
        screen->offlineEarnUpgradeButtonLabel = label("offlineEarnUpgradeButtonLabel");
        screen->baseUpgradeButtonLabel = label("baseUpgradeButtonLabel");
        screen->baseUpgradeButton = thing("baseUpgradeButton");
        screen->totalDailyIncomeLabel = label("totalDailyIncomeLabel");
        screen->baseIncomeLabel = label("baseIncomeLabel");
        // One label is added per colony row, in table order, so index k here and
        // ColonyTable::all()[k] mean the same colony. The colony income test relies on that
        // pairing.
        for (const ColonyRow& colony : ColonyTable::all())
            screen->colonyIncomeLabels.push_back(label(colony.incomeLabel.data()));
        screen->nextBaseName = label("nextBaseName");
        screen->nextBaseIncome = label("nextBaseIncome");
        screen->fuelSkill = label("fuelSkill");
        screen->speedSkill = label("speedSkill");
        screen->offlineSkill = label("offlineSkill");
        screen->fuelSkillBG = sprite("fuelSkillBG");
        screen->speedSkillBG = sprite("speedSkillBG");
        screen->offlineSkillBG = sprite("offlineSkillBG");
        // The three lists are parallel: entry k holds the smallest count for a tier, its name and
        // its background colour. The counts rise, so 12 upgrades pass 5 and 10 but not 25 and give
        // "Trained" in green. A new tier needs an entry in each list.
        screen->skillRequirements = {5, 10, 25};
        screen->skillNames = {"Rookie", "Trained", "Skilled"};
        screen->skillColors = {kGrey, kGreen, kBlue};
        screen->totalUpgradeDone = label("totalUpgradeDone");
        screen->totalStatsBar = bar("totalStatsBar");
        screen->fuelUpgradeBar = bar("fuelUpgradeBar");
        screen->speedUpgradeBar = bar("speedUpgradeBar");
        screen->offlineEarningUpgradeBar = bar("offlineEarningUpgradeBar");
        // Chosen small so that the total bar has easy fractions and can be overfilled: 7 upgrades
        // fill 0.35 of it, and 43 go past the end.
        screen->totalUgradesAvailable = 20;
        screen->fuelDescription = thing("fuelDescription");
        screen->speedDescription = thing("speedDescription");
        screen->offlineEarningDescription = thing("offlineEarningDescription");
        // The descriptions start hidden, so the first toggle of a test opens one instead of
        // closing it.
        for (GameObject* d : {screen->fuelDescription, screen->speedDescription, screen->offlineEarningDescription}) {
            d->setActive(false);
        }
        screen->travelProgress = bar("travelProgress");
        // There is one dot more than there are destinations. Dot 0 is the starting point and stays
        // lit, so destination k belongs to dot k + 1, while the groups, locks and labels below use
        // k itself.
        for (int k = 0; k < 6; ++k) screen->destinationDots.push_back(thing("dot" + std::to_string(k)));
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            screen->distanceGroups.push_back(thing("group" + n));
            screen->lockIcons.push_back(thing("lock" + n));
            screen->stageLocks.push_back(thing("stageLock" + n));
            screen->stageUnlocks.push_back(thing("stageUnlock" + n));
            screen->distanceLabels.push_back(label(("distance" + n).c_str()));
        }
        // Both button lists run silo, speed, offline. The tests pair them by index, so cash button
        // i and video button i must stand for the same upgrade.
        for (const char* n : {"cashSilo", "cashSpeed", "cashOffline"}) screen->cashUpgradeButtons.push_back(thing(n));
        for (const char* n : {"adSilo", "adSpeed", "adOffline"}) screen->adUpgradeButtons.push_back(thing(n));
        screen->fuelFxPoint = thing("fuelFxPoint");
        screen->spdFxPoint = thing("spdFxPoint");
        screen->offlineFxPoint = thing("offlineFxPoint");
        // The screen gets a function that fills in an object rather than a finished effect. The
        // name set here is what the purchase tests look for below the effect point to learn
        // whether an effect was spawned.
        screen->upgradeEffect = [](GameObject& r) {
            r.setName("upgradeFX");
            r.addComponent<Effect>().kind = "sparkle";
        };
        screen->siloBtnColorChange = colour("siloButton");
        screen->speedBtnColorChange = colour("speedButton");
        screen->offlineEarnBtnColorChange = colour("offlineButton");
        screen->baseBtnColorChange = colour("baseButton");

        GameObject& panel = *thing("upgradeConfirmationPanel");
        // The contents start inactive, so the panel begins hidden and the confirmation test sees
        // it open only through the screen's own call.
        confirmation = &panel.addComponent<PanelOpenClose>();
        confirmation->allContents = thing("confirmationContents");
        confirmation->allContents->setActive(false);
        screen->upgradeConfirmationPanel = confirmation;
        screen->upgradeConfirmationLabel = label("upgradeConfirmationLabel");

        GameObject& rig = s.createObject("HomeCamera");
        rig.setTag(CameraLerp::tagName);
        screen->mainCameraLerp = &rig.addComponent<CameraLerp>();
        screen->mediumBaseCamera = &s.createObject("mediumBaseCamera");
        screen->largeBaseCamera = &s.createObject("largeBaseCamera");

        GameObject& propsHolder = s.createObject("UpgradeProps");
        // The props controller is not assigned to any field of the screen. It carries its tag
        // instead, and the video test later sees its props change after an upgrade.
        propsHolder.setTag(UpgradesController::tagName);
        props = &propsHolder.addComponent<UpgradesController>();
        // With an interval of 1 each silo upgrade brings one more prop, so ten upgrades reach the
        // last of the ten props, index 9.
        props->upgradeObjectInterval = 1;
        for (int i = 0; i < 10; ++i) props->siloUpgrades.push_back(&s.createObject("SiloProp", &propsHolder));

        GameObject& fxObject = s.createObject("FX");
        fx = &fxObject.addComponent<FXController>();
        // The order fixes the indices the video test compares with: 0 is the coin effect, 1 and 2
        // the two confetti effects. They start inactive like the other things that are shown on
        // demand.
        for (const char* n : {"cashCoin", "confetti_01", "confetti_02"}) {
            GameObject& e = s.createObject(n, &fxObject);
            e.setActive(false);
            fx->screenFXs.push_back(&e);
        }
        // A frame of zero length lets the new components start without moving any timer. Events
        // recorded while loading and starting are then dropped, so that a test's first own event
        // has index 0.
        step(1, 0.0f);
        analytics.events.clear();
    }

    // The events of the two sinks, in order, as "service:name".
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.events) out.push_back(e.service + ":" + e.name);
        return out;
    }

    // A parameter of the i-th event, "(absent)" when it has none of that name.
    std::string param(size_t i, const char* name) const {
        // An index past the end gives a readable text instead of reading outside the vector, so a
        // missing event shows up as a failed comparison and not as a crash.
        if (i >= analytics.events.size()) return "(no event)";
        const std::string* v = analytics.events[i].params.find(name);
        return v ? *v : "(absent)";
    }

    // These point at objects created in SetUp and are never deleted here; they hold nothing useful
    // before SetUp has run.
    UIController_Upgrade* screen = nullptr;
    PanelOpenClose* confirmation = nullptr;
    UpgradesController* props = nullptr;
    FXController* fx = nullptr;
};

// Speed has two counters, set to different values on purpose: the bonus is 4 and the level is 3.
// The price, the percentage and the total use the bonus, while the speed bar uses the level, so
// mixing them up fails at least one check.
TEST_F(UpgradeScreenUnitTest, TheRefreshShowsCashStatsPricesAndTotals) {
    DataController::cash = 12345.0;
    DataController::maxSilo = 503.0f;
    DataController::speedBonus = 4;
    DataController::speedUpgradeLevel = 3;
    DataController::siloUpgradeLevel = 1;
    DataController::offlineCashBonus = 2;
    step();
    EXPECT_EQ(screen->upgradeCash->text, "$12.3K");
    EXPECT_EQ(screen->upgradeSilo->text, "503L");
    EXPECT_EQ(screen->upgradeSpeed->text, "+4%");
    EXPECT_EQ(screen->upgradeOfflineEarn->text, "+2%");
    EXPECT_EQ(screen->siloUpgradeButtonLabel->text, "$975");
    // The exponent is the speed bonus, giving about 600 x 4.18 = 2509. The factor is a float
    // widened to double; writing 1.43 as a double would give a slightly different price and break
    // the exact comparisons below.
    const double speedPrice = 600.0 * std::pow(static_cast<double>(1.43f), 4);
    EXPECT_EQ(screen->speedUpgradeButtonLabel->text, "$" + OtherUtilities::addCommaToValue(speedPrice));
    EXPECT_EQ(screen->speedBtnColorChange->moneyRequired, speedPrice);
    EXPECT_EQ(screen->siloBtnColorChange->moneyRequired, 975.0);
    EXPECT_EQ(screen->offlineEarnBtnColorChange->moneyRequired, game->getIdleCashBonusUpgradePrice());
    EXPECT_EQ(screen->totalUpgradeDone->text, "7");  // speed bonus + silo level + offline bonus
    // The total is 4 + 1 + 2 = 7 of the 20 available. The three single bars are measured against
    // 200 instead, so the speed level of 3 fills 0.015.
    EXPECT_FLOAT_EQ(screen->totalStatsBar->currentPercentage, 7.0f / 20.0f);
    EXPECT_FLOAT_EQ(screen->fuelUpgradeBar->currentPercentage, 1.0f / 200.0f);
    EXPECT_FLOAT_EQ(screen->speedUpgradeBar->currentPercentage, 3.0f / 200.0f);
    EXPECT_FLOAT_EQ(screen->offlineEarningUpgradeBar->currentPercentage, 2.0f / 200.0f);
    EXPECT_EQ(screen->totalDailyIncomeLabel->text,
              "$" + OtherUtilities::addCommaToValue(DataController::getTotalOfflineEarning_PerDay()));

    // The total bar stays full past the upgrades available.
    DataController::speedBonus = 40;
    // The total is now 40 + 1 + 2 = 43 of 20, which would be 2.15 without the limit at 1.
    step();
    EXPECT_EQ(screen->totalStatsBar->currentPercentage, 1.0f);

    // Closed, the screen is left as it was.
    screen->upgradeUI->setActive(false);
    DataController::cash = 5.0;
    step();
    EXPECT_EQ(screen->upgradeCash->text, "$12.3K");
}

// Incomes are per second and shown per day: 1.0 x 86400 gives $86.4K and 0.5 gives $43.2K. A
// colony earning nothing is skipped, so its label keeps the text it had.
TEST_F(UpgradeScreenUnitTest, ColoniesWithoutIncomeKeepTheirLabels) {
    DataController::moonIncome = 1.0;
    DataController::alphaIncome = 0.5;
    step();
    const char* const expected[] = {"as built", "$86.4K", "as built", "as built", "$43.2K"};  // station to Alpha
    ASSERT_EQ(screen->colonyIncomeLabels.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(screen->colonyIncomeLabels[k]->text, expected[k]) << ColonyTable::all()[k].name;
}

TEST_F(UpgradeScreenUnitTest, TheBaseRowFollowsTheOwnedBase) {
    game->mediumBaseCost = 5e7;
    game->bigBaseCost = 1e18;
    struct Case {
        int baseID;
        const char *income, *next, *nextIncome, *price;
        double required;
        bool buttonShown;
    };
    // In the first two rows the next income is what the following row shows as its own income. The
    // last row owns the largest base: the next-base texts and the price stay at the large base,
    // and only the hidden button shows that nothing is left to buy.
    for (const Case& c : {Case{1, "$500K", "Medium", "+$5B", "$50.0M", 5e7, true},
                          Case{2, "$5B", "Large", "+$50cc", "$1.0bb", 1e18, true},
                          Case{3, "$50cc", "Large", "+$50cc", "$1.0bb", 1e18, false}}) {
        DataController::baseID = c.baseID;
        step();
        EXPECT_EQ(screen->baseIncomeLabel->text, c.income) << c.baseID;
        EXPECT_EQ(screen->nextBaseName->text, c.next) << c.baseID;
        EXPECT_EQ(screen->nextBaseIncome->text, c.nextIncome) << c.baseID;
        EXPECT_EQ(screen->baseUpgradeButtonLabel->text, c.price) << c.baseID;
        EXPECT_EQ(screen->baseBtnColorChange->moneyRequired, c.required) << c.baseID;
        EXPECT_EQ(screen->baseUpgradeButton->activeSelf(), c.buttonShown) << c.baseID;
    }
}

TEST_F(UpgradeScreenUnitTest, SkillTiersNameAndColourEachUpgrade) {
    struct Case {
        int count;
        const char* name;  // "" when below the first tier
    };
    // Each tier is tested at its first count and just below the next one: 4 and 5, 9 and 10, 24
    // and 25. The largest int shows that the last tier has no upper end.
    for (const Case& c : {Case{4, ""}, Case{5, "Rookie"}, Case{9, "Rookie"}, Case{10, "Trained"}, Case{24, "Trained"},
                          Case{25, "Skilled"}, Case{2147483647, "Skilled"}}) {
        DataController::siloUpgradeLevel = c.count;
        EXPECT_EQ(screen->getSkillName(UpgradeType::silo), c.name) << c.count;
    }
    // A base upgrade has no counter of its own in this lookup, and 1 is below the first
    // requirement of 5.
    EXPECT_EQ(screen->getSkillName(UpgradeType::rocketBase), "");  // counts as 1

    DataController::siloUpgradeLevel = 12;
    DataController::speedUpgradeLevel = 30;
    DataController::offlineCashBonus = 3;  // below every tier: left as built
    // The background gets a colour other than the one it was built with, so finding it again after
    // the refresh proves that a count below the first tier leaves the colour alone as well as the
    // text.
    screen->offlineSkillBG->color = kGreen;
    step();
    EXPECT_EQ(screen->fuelSkill->text, "Trained");
    EXPECT_EQ(screen->fuelSkillBG->color, kGreen);
    EXPECT_EQ(screen->speedSkill->text, "Skilled");
    EXPECT_EQ(screen->speedSkillBG->color, kBlue);
    EXPECT_EQ(screen->offlineSkill->text, "as built");
    EXPECT_EQ(screen->offlineSkillBG->color, kGreen);
}

TEST_F(UpgradeScreenUnitTest, ThePurchaseThatReachesATierIsOfferedOnlyForAVideo) {
    struct Case {
        int silo, speed, offline;
        bool siloVideo, speedVideo, offlineVideo;
    };
    // A video is offered when the count plus one equals a requirement: 9 leads to 10, 24 to 25 and
    // 4 to 5. At 10, 3 or 25 the next purchase reaches no tier, so cash is taken. The largest int
    // is included because adding one to it overflows; it must come out as an ordinary cash
    // purchase.
    for (const Case& c : {Case{9, 0, 0, true, false, false}, Case{10, 24, 4, false, true, true},
                          Case{4, 9, 3, true, true, false}, Case{0, 2147483647, 25, false, false, false}}) {
        DataController::siloUpgradeLevel = c.silo;
        DataController::speedUpgradeLevel = c.speed;
        DataController::offlineCashBonus = c.offline;
        screen->refreshCashAdUpgradeButtons();
        const bool video[3] = {c.siloVideo, c.speedVideo, c.offlineVideo};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(screen->adUpgradeButtons[i]->activeSelf(), video[i]) << c.silo << " " << i;
            EXPECT_EQ(screen->cashUpgradeButtons[i]->activeSelf(), !video[i]) << c.silo << " " << i;
        }
    }
}

TEST_F(UpgradeScreenUnitTest, ACashPurchasePaysLogsAppliesAndRefreshes) {
    struct Case {
        UpgradeType type;
        const char* typeText;
        std::function<void(UIController_Upgrade&)> click;
        std::function<GameObject*(UIController_Upgrade&)> fxPoint;
    };
    const Case cases[] = {
        {UpgradeType::silo, "silo", [](UIController_Upgrade& u) { u.upgradeSiloOnClick(); },
         [](UIController_Upgrade& u) { return u.fuelFxPoint; }},
        {UpgradeType::speed, "speed", [](UIController_Upgrade& u) { u.upgradeSpeedOnClick(); },
         [](UIController_Upgrade& u) { return u.spdFxPoint; }},
        {UpgradeType::offlineEarning, "offlineEarn",
         [](UIController_Upgrade& u) { u.upgradeOfflineIdleEarningOnClick(); },
         [](UIController_Upgrade& u) { return u.offlineFxPoint; }},
    };
    for (const Case& c : cases) {
        // The save is restored for each case, since the previous purchase changed the cash, the
        // counters and the silo size. Without it the 500 expected for the speed case would still
        // be 503 from the silo case.
        savedGame();
        DataController::cash = 1e6;
        // The counts are picked so that all three upgrades stand at "Rookie" before the purchase.
        // The silo goes from 9 to 10, so a tier read afterwards would be "Trained". The speed
        // bonus of 4 lies below the first tier, so "Rookie" for speed must come from the level of
        // 6.
        DataController::siloUpgradeLevel = 9;
        DataController::speedBonus = 4;
        DataController::speedUpgradeLevel = 6;
        DataController::offlineCashBonus = 6;
        analytics.events.clear();
        screen->isPreviewingOtherBase = true;
        // The price has to be read before the click, because the purchase raises the counter the
        // price is worked out from.
        const double price = c.type == UpgradeType::silo    ? game->getSiloUpgradePrice()
                             : c.type == UpgradeType::speed ? game->getSpeedUpgradePrice()
                                                            : game->getIdleCashBonusUpgradePrice();
        // At 9 silo upgrades the refresh would show the video button, yet the cash handler still
        // sells when called. The choice between cash and video lies in which button is visible,
        // not in the handler.
        c.click(*screen);

        EXPECT_EQ(DataController::cash.get(), 1e6 - price) << c.typeText;
        EXPECT_EQ(DataController::maxSilo.get(), c.type == UpgradeType::silo ? 503.0f : 500.0f);
        EXPECT_EQ(DataController::siloUpgradeLevel.get(), c.type == UpgradeType::silo ? 10 : 9);
        EXPECT_EQ(DataController::speedBonus.get(), c.type == UpgradeType::speed ? 5 : 4);
        EXPECT_EQ(DataController::speedUpgradeLevel.get(), c.type == UpgradeType::speed ? 7 : 6);
        EXPECT_EQ(DataController::offlineCashBonus.get(), c.type == UpgradeType::offlineEarning ? 7 : 6);
        // Attribution first, then the social network; the tier is the one before the purchase.
        const std::string upgraded = std::string("upgraded_") + c.typeText;
        EXPECT_EQ(sent(), (std::vector<std::string>{"attribution:unlocked_unit", "attribution:" + upgraded,
                                                    "social:unlocked_unit", "social:" + upgraded}));
        EXPECT_EQ(param(0, "type"), c.typeText);
        EXPECT_EQ(param(0, "level_desc"), "Rookie");
        EXPECT_NE(c.fxPoint(*screen)->findDescendant("upgradeFX"), nullptr) << c.typeText;
        EXPECT_FALSE(screen->isPreviewingOtherBase);
    }
}

// The price is about 2508.97, leaving about 7491.03. The comparison is exact, so the cash taken
// must be the unrounded price and not the rounded one on the button.
TEST_F(UpgradeScreenUnitTest, SpeedAtFourCostsItsExactPrice) {
    DataController::cash = 10000.0;
    DataController::speedBonus = 4;
    screen->upgradeSpeedOnClick();
    EXPECT_EQ(DataController::cash.get(), 10000.0 - 600.0 * std::pow(static_cast<double>(1.43f), 4));
    EXPECT_EQ(DataController::speedBonus.get(), 5);
}

TEST_F(UpgradeScreenUnitTest, TooLittleCashChangesNothingButStillRefreshes) {
    DataController::cash = 649.0;
    DataController::siloUpgradeLevel = 0;
    // The cash button is hidden and the preview flag set beforehand. Both are put right by a click
    // that buys nothing, which shows that the refresh does not depend on the purchase succeeding.
    screen->cashUpgradeButtons[0]->setActive(false);
    screen->isPreviewingOtherBase = true;
    screen->upgradeSiloOnClick();
    EXPECT_EQ(DataController::cash.get(), 649.0);
    EXPECT_EQ(DataController::siloUpgradeLevel.get(), 0);
    EXPECT_EQ(DataController::maxSilo.get(), 500.0f);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(screen->fuelFxPoint->findDescendant("upgradeFX"), nullptr);
    EXPECT_TRUE(screen->cashUpgradeButtons[0]->activeSelf());
    EXPECT_FALSE(screen->isPreviewingOtherBase);
}

TEST_F(UpgradeScreenUnitTest, AVideoIsAskedForThenGrantsTheUpgradeWithoutCash) {
    DataController::level = 7;
    DataController::currentSilo = 12.5f;
    DataController::cash = 100.0;
    DataController::siloUpgradeLevel = 9;
    // The click only reports the request to both services. The test then calls the continue
    // handler itself, in place of a video that was watched to the end.
    screen->siloAdOnClick();
    ASSERT_EQ(sent(), (std::vector<std::string>{"attribution:rv_upgrade_booster", "social:rv_upgrade_booster"}));
    EXPECT_EQ(param(0, "player_level"), "7");
    EXPECT_EQ(param(0, "fuel_silo_size"), "12.5");
    EXPECT_EQ(param(0, "video_location"), "SiloUpgrade");
    EXPECT_EQ(DataController::siloUpgradeLevel.get(), 9);  // nothing until the video was watched

    analytics.events.clear();
    // This handler grants the same upgrade as the cash click, with the same four events, but takes
    // no money: the 100 in cash stays. The count of 10 is no longer one short of a tier, so the
    // cash button returns.
    screen->siloAd_Continue();
    EXPECT_EQ(DataController::siloUpgradeLevel.get(), 10);
    EXPECT_EQ(DataController::maxSilo.get(), 503.0f);
    EXPECT_EQ(DataController::cash.get(), 100.0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"attribution:unlocked_unit", "attribution:upgraded_silo",
                                                "social:unlocked_unit", "social:upgraded_silo"}));
    EXPECT_EQ(param(0, "level_desc"), "Rookie");
    EXPECT_EQ(fx->currentShowingFX, fx->screenFXs[1]);  // confetti_01
    EXPECT_TRUE(props->siloUpgrades[9]->activeSelf());  // ten props for ten upgrades
    EXPECT_TRUE(screen->cashUpgradeButtons[0]->activeSelf());

    screen->speedAd_Continue();
    EXPECT_EQ(fx->currentShowingFX, fx->screenFXs[2]);  // confetti_02
    EXPECT_EQ(DataController::speedBonus.get(), 1);
    screen->offlineEarnAd_Continue();
    EXPECT_EQ(fx->currentShowingFX, fx->screenFXs[0]);  // cashCoin
    EXPECT_EQ(DataController::offlineCashBonus.get(), 1);
}

TEST_F(UpgradeScreenUnitTest, TheVideoEventsNameEachUpgrade) {
    screen->speedAdOnClick();
    screen->offlineEarnAdOnClick();
    // Each click sends an attribution event and then a social one, so the second click's first
    // event has index 2.
    ASSERT_EQ(analytics.events.size(), 4u);
    EXPECT_EQ(param(0, "video_location"), "SpeedUpgrade");
    EXPECT_EQ(param(2, "video_location"), "OfflineEarningUpgrade");
}

TEST_F(UpgradeScreenUnitTest, ABaseIsBoughtWithCashOrPreviewedWithout) {
    game->mediumBaseCost = 1000.0;
    game->bigBaseCost = 5000.0;
    // One short of the price of 1000, so the click turns into a preview: the camera is sent to the
    // next base's viewpoint while the owned base stays the same and nothing is logged.
    DataController::cash = 999.0;
    screen->upgradeBaseOnClick();
    EXPECT_TRUE(screen->isPreviewingOtherBase);
    EXPECT_EQ(screen->mainCameraLerp->currentTarget(), screen->mediumBaseCamera);
    EXPECT_EQ(DataController::baseID.get(), 1);
    EXPECT_TRUE(sent().empty());

    DataController::baseID = 2;
    screen->upgradeBaseOnClick();
    EXPECT_EQ(screen->mainCameraLerp->currentTarget(), screen->largeBaseCamera);

    DataController::baseID = 1;
    DataController::cash = 1500.0;
    // This time 1500 covers the price of 1000 and leaves 500. The medium base adds a fifth event,
    // sent to the social service alone after the usual four.
    screen->upgradeBaseOnClick();
    EXPECT_EQ(DataController::cash.get(), 500.0);
    EXPECT_EQ(DataController::baseID.get(), 2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"attribution:unlocked_unit", "attribution:upgraded_base",
                                                "social:unlocked_unit", "social:upgraded_base",
                                                "social:fb_mobile_complete_registration"}));
}

TEST_F(UpgradeScreenUnitTest, TheBigBaseHasNoStandardEvent) {
    game->bigBaseCost = 5000.0;
    DataController::baseID = 2;
    // The cash equals the price exactly, which is enough to buy and leaves zero.
    DataController::cash = 5000.0;
    screen->upgradeBaseOnClick();
    EXPECT_EQ(DataController::cash.get(), 0.0);
    EXPECT_EQ(DataController::baseID.get(), 3);
    EXPECT_EQ(sent().size(), 4u);
}

TEST_F(UpgradeScreenUnitTest, OneDescriptionShowsAtATime) {
    screen->toggleFuelDescription();
    EXPECT_TRUE(screen->fuelDescription->activeSelf());
    // Opening one description closes the one that was open, and toggling the open one closes it,
    // so having none open is also a valid state.
    screen->toggleSpeedDescription();
    EXPECT_FALSE(screen->fuelDescription->activeSelf());
    EXPECT_TRUE(screen->speedDescription->activeSelf());
    screen->toggleSpeedDescription();
    EXPECT_FALSE(screen->speedDescription->activeSelf());
    screen->toggleOfflineEarningDescription();
    EXPECT_TRUE(screen->offlineEarningDescription->activeSelf());
}

TEST_F(UpgradeScreenUnitTest, TheConfirmationClosesByItselfAfterItsDelay) {
    screen->uCCCDelay = 1.0f;
    screen->showUpgradeConfirmation("Saved!");
    EXPECT_EQ(screen->upgradeConfirmationLabel->text, "Saved!");
    step(5);
    EXPECT_TRUE(confirmation->isOpened());
    step(30);  // past a second
    // Closing may still be running when the check is made, so both states are accepted. What
    // counts is that the panel left the open state without a call from the test.
    EXPECT_TRUE(confirmation->status == PanelOpenClose::PanelStatus::Closing ||
                confirmation->status == PanelOpenClose::PanelStatus::Closed);
    EXPECT_LE(screen->upgradeConfirmationCloseCooldown, 0.0f);
}

TEST_F(UpgradeScreenUnitTest, TheDestinationsShowWhatWasReached) {
    DataController::reachedSpace = true;
    DataController::landedMoon = true;
    rocket->totaltravelledPercentage = 0.45f;
    rocket->distanceLeft = {0, 0, 1234, 5678, 91011};
    step();
    // Space and the Moon are reached, so destinations 0 and 1 are unlocked. Destination 2 is next:
    // it is still locked as a stage, but its distance is already shown, which is why the second
    // table below has one more true value.
    const bool reached[5] = {true, true, false, false, false};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(screen->stageLocks[k]->activeSelf(), !reached[k]) << k;
        EXPECT_EQ(screen->stageUnlocks[k]->activeSelf(), reached[k]) << k;
        EXPECT_EQ(screen->destinationDots[k + 1]->activeSelf(), reached[k]) << k;
    }
    EXPECT_TRUE(screen->destinationDots[0]->activeSelf());
    EXPECT_EQ(screen->distanceLabels[2]->text, "1234");
    EXPECT_EQ(screen->distanceLabels[4]->text, "91011");
    EXPECT_FLOAT_EQ(screen->travelProgress->currentPercentage, 0.45f);
    // The next destination's distance shows; the ones after it are locked.
    const bool groups[5] = {true, true, true, false, false};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(screen->distanceGroups[k]->activeSelf(), groups[k]) << k;
        EXPECT_EQ(screen->lockIcons[k]->activeSelf(), !groups[k]) << k;
    }
}

}  // namespace
