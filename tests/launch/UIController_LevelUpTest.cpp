/*
 * Checks that refreshing the level-up screen performs the level-up itself and then shows and
 * reports it. The fixture wires a screen with thirty names and thirty hidden models; a test sets
 * the saved rocket and the distance flown, calls updateLabels() and reads back the labels, the
 * models, DataController and the recorded events. DataController is static state shared with the
 * screen, so the values to compare against have to be taken before that call.
 */
#include <gtest/gtest.h>

#include "launch/UIController_LevelUp.hpp"
#include "support/OutcomeFixture.hpp"
#include "ui/SlowCountDisplay.hpp"

namespace {

class LevelUpTest : public OutcomeFixture {
protected:
    // All fields are wired before start() runs. The models are created hidden, so one that is
    // active later was switched on by the screen.
    LevelUpTest() {
        screen = &controllers->addComponent<UIController_LevelUp>();
        screen->uiController = ui;
        screen->title = label("title", "LEVEL COMPLETED");
        screen->newRocketName = label("newRocketName");
        screen->newRocketCaption = label("newRocketCaption", "Your new rocket");
        screen->newLabel = label("newLabel", "NEW!");
        screen->moneyEarned = label("moneyEarned");
        screen->fuel = &object("fuel")->addComponent<SlowCountDisplay>();
        screen->spd = &object("spd")->addComponent<SlowCountDisplay>();
        for (int i = 1; i <= 30; ++i) {
            screen->rocketNames.push_back("Rocket " + std::to_string(i));
            screen->endStageRockets.push_back(object("Rocket_Level_" + std::to_string(i), false));
        }
        start();
        // Starts at 0 so that the 1.0 expected after updateLabels() can only have been written by
        // the screen.
        ui->rewardRatio = 0.0;
    }

    // A saved rocket of that level, as the level-ups before it left it.
    static void rocketOfLevel(int level) {
        // Level 1 gives 20 fuel, speed 10 and silo 500, and each further level adds 10, 5 and 3.
        // Level 7 therefore has 80 fuel and speed 40, which one level-up takes to 90 and 45.
        DataController::level = level;
        DataController::maxFuel = 20.0f + 10.0f * static_cast<float>(level - 1);
        DataController::maxSpeed = 10 + 5 * (level - 1);
        DataController::maxSilo = 500.0f + 3.0f * static_cast<float>(level - 1);
    }

    int shownRocket() const {
        int shown = 0;
        for (size_t i = 0; i < screen->endStageRockets.size(); ++i) {
            // A second active model turns the result into -1, and it stays -1 for further ones
            // because -1 also counts as true. Null slots are passed over.
            if (screen->endStageRockets[i] && screen->endStageRockets[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
        }
        return shown;  // the level of the one rocket shown, -1 for several, 0 for none
    }

    UIController_LevelUp* screen = nullptr;
};

TEST_F(LevelUpTest, OpeningLevelsUpAndShowsTheCashOfTheLevelFlown) {
    rocketOfLevel(7);
    game->currentDistance = Decimal(237800);
    // Taken before updateLabels(), which raises the level: the payout must belong to level 7, not
    // to level 8.
    const double cashAtLevel7 = game->calculateCashEarn();

    screen->updateLabels();

    EXPECT_DOUBLE_EQ(DataController::launchCashEarn, cashAtLevel7);
    EXPECT_EQ(screen->title->text, "Level 7 completed");
    EXPECT_EQ(ui->rewardRatio, 1.0);
    EXPECT_EQ(DataController::level, 8);
    EXPECT_EQ(DataController::maxFuel, 90.0f);
    EXPECT_EQ(DataController::maxSpeed, 45);
    EXPECT_TRUE(DataController::justLeveledUp);
    EXPECT_EQ(shownRocket(), 8);  // the rocket of the level reached
    EXPECT_EQ(screen->newRocketName->text, "Rocket 8");
    EXPECT_EQ(screen->newRocketCaption->text, "Your new rocket");
    EXPECT_EQ(screen->newLabel->text, "NEW!");
}

TEST_F(LevelUpTest, TankAndSpeedCountUpByTheLevelsGains) {
    rocketOfLevel(4);
    DataController::maxFuel = 50.7f;  // a daily reward left a fraction
    game->currentDistance = Decimal(49700);
    screen->updateLabels();
    // Level 4 has speed 10 + 5 * 3 = 25. The tank shows whole litres with the fraction cut off:
    // 50.7 counts from 50, where rounding would give 51, and the 60.7 after the gain ends at 60.
    EXPECT_EQ(screen->spd->from, 25);
    EXPECT_EQ(screen->spd->to, 30);
    EXPECT_EQ(screen->fuel->from, 50);
    EXPECT_EQ(screen->fuel->to, 60);
}

TEST_F(LevelUpTest, PastTheLastModelTheRocketIsUpgraded) {
    struct Case {
        int level;
        size_t models;
        const char* name;  // after the level-up
        bool upgraded;
    };
    const Case cases[] = {
        {29, 30, "Rocket 30", false},   // the last model shows
        {30, 30, "Upgraded !", true},   // no name for level 31 either
        {3, 3, "Rocket 4", true},       // fewer models than names: the name still follows the level
    };
    for (const Case& c : cases) {
        // The cases share one screen, so the list shrinks from 30 to 3 in the last row. Level 4
        // then lies past the three models: the third one stays in view and the caption changes,
        // while the name list still has an entry for level 4.
        screen->endStageRockets.resize(c.models);
        // Put back for each case, since an upgraded row leaves its own caption and an empty label
        // behind.
        screen->newRocketCaption->text = "Your new rocket";
        screen->newLabel->text = "NEW!";
        rocketOfLevel(c.level);
        game->currentDistance = game->getLevelUpRequirement(c.level);
        log.clear();

        screen->updateLabels();

        EXPECT_EQ(shownRocket(), static_cast<int>(c.models)) << c.level;
        EXPECT_EQ(screen->newRocketName->text, c.name) << c.level;
        EXPECT_EQ(screen->newRocketCaption->text, c.upgraded ? "Your rocket is" : "Your new rocket") << c.level;
        EXPECT_EQ(screen->newLabel->text, c.upgraded ? "" : "NEW!") << c.level;
        EXPECT_EQ(DataController::level, c.level + 1) << c.level;
    }
}

TEST_F(LevelUpTest, AMissingRocketNameIsLoggedAndTheLevelUpGoesOn) {
    // Names remain for levels 1 to 5 while the model of level 6 still exists. That differs from
    // level 31 above, where models have run out too and "Upgraded !" is shown; here the label
    // keeps its old text.
    screen->rocketNames.resize(5);
    rocketOfLevel(5);
    game->currentDistance = Decimal(63400);
    screen->newRocketName->text = "before";
    screen->updateLabels();
    EXPECT_TRUE(log.contains("no rocket name for level 6"));
    EXPECT_EQ(screen->newRocketName->text, "before");
    EXPECT_EQ(DataController::level, 6);
    EXPECT_TRUE(DataController::justLeveledUp);
}

TEST_F(LevelUpTest, EmptyModelSlotsAreSkipped) {
    // Index 3 is the model of level 4, exactly the one this level-up would show. No other model
    // may stand in for it, hence the 0.
    screen->endStageRockets[3] = nullptr;
    rocketOfLevel(3);
    game->currentDistance = Decimal(31200);
    EXPECT_NO_THROW(screen->updateLabels());
    EXPECT_EQ(shownRocket(), 0);
}

TEST_F(LevelUpTest, ReportsTheNewLevelAndTheLaunch) {
    struct Case {
        int newLevel;
        const char* standardEvent;  // "" for none
    };
    const Case cases[] = {{10, "fb_mobile_search"},
                          {15, "fb_mobile_add_to_wishlist"},
                          {20, "fb_mobile_add_to_cart"},
                          {11, ""}};
    for (const Case& c : cases) {
        rocketOfLevel(c.newLevel - 1);
        game->currentDistance = game->getLevelUpRequirement(c.newLevel - 1);
        // Emptied for each case because the checks below count events exactly.
        analytics.events.clear();

        screen->updateLabels();

        for (const char* standard : {"fb_mobile_search", "fb_mobile_add_to_wishlist", "fb_mobile_add_to_cart"}) {
            // Wrapping one side in std::string compares the characters; two const char* would
            // compare addresses.
            const size_t expected = std::string(standard) == c.standardEvent ? 1u : 0u;
            EXPECT_EQ(analytics.named(standard).size(), expected) << c.newLevel << " " << standard;
        }
        const std::string levelText = std::to_string(c.newLevel);
        EXPECT_EQ(analytics.named("achievedLevel").size(), 2u) << c.newLevel;
        EXPECT_EQ(analytics.named("level_" + levelText).size(), 2u) << c.newLevel;

        const auto attempts = analytics.named("go_attempts");
        // Must hold before attempts[1] is read. The event is expected twice, and the parameters
        // are checked on the second copy.
        ASSERT_EQ(attempts.size(), 2u) << c.newLevel;
        const EventParams& p = attempts[1].params;
        EXPECT_EQ(*p.find("player_level"), levelText);  // after the level-up
        EXPECT_EQ(*p.find("rocket_fuel"), TextFormat::toString(DataController::maxFuel.get()));
        EXPECT_EQ(*p.find("travel_distance"), game->currentDistance.toString());
        EXPECT_EQ(*p.find("cash_earned_amount"), TextFormat::toString(DataController::launchCashEarn.get()));
        ASSERT_EQ(analytics.named("Complete:game").size(), 1u);
    }
}

TEST_F(LevelUpTest, AWatchedVideoDoublesTheShownCash) {
    rocketOfLevel(1);
    game->currentDistance = Decimal(7500);
    screen->updateLabels();
    EXPECT_EQ(screen->moneyEarned->text, "$187");
    // Stands for the moment after the video has ended. The ratio goes from 1 to 2 and the text
    // follows at once, from $187 to $374, with no further updateLabels().
    screen->watchAdContinue();
    EXPECT_EQ(ui->rewardRatio, 2.0);
    EXPECT_EQ(screen->moneyEarned->text, "$374");
}

}  // namespace
