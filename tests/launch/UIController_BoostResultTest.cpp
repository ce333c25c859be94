/*
 * Checks the screen that presents a launch's boost: the distance label, the rocket model, the
 * confetti and the way on. open takes the outcome, keeps it in isLevelUp and fills the screen;
 * nextButtonOnClick then hides it and leads to the screen for that outcome. The fixture builds the
 * scene by hand and calls start once the references are set.
 */
#include <gtest/gtest.h>

#include "launch/UIController_BoostResult.hpp"
#include "platform/engine/Effect.hpp"
#include "support/OutcomeFixture.hpp"
#include "ui/FXController.hpp"

namespace {

class BoostResultTest : public OutcomeFixture {
protected:
    BoostResultTest() {
        fx = &controllers->addComponent<FXController>();
        // The tests reach the first confetti by its position, screenFXs[1], so this order matters.
        for (const char* name : {"cashCoin", "confetti_01", "confetti_02"}) {
            GameObject* effect = object(name, false);
            fx->screenFXs.push_back(effect);
        }
        screen = &controllers->addComponent<UIController_BoostResult>();
        screen->boostResultUI = object("boostResultUI", false);
        screen->rocketsParent = object("rocketsParent");
        // The models start hidden, so one found by shownRockets was switched on by open.
        for (int level = 1; level <= 30; ++level) {
            scene().createObject("Rocket_Level_" + std::to_string(level), screen->rocketsParent).setActive(false);
        }
        screen->boostedDistanceLabel = label("boostedDistanceLabel");
        ui->levelUpUI = object("levelUpUI", false);
        ui->gameOverUI = object("gameOverUI", false);
        start();
    }

    std::vector<std::string> shownRockets() const {
        std::vector<std::string> shown;
        for (GameObject* child : screen->rocketsParent->children()) {
            if (child->activeSelf()) shown.push_back(child->name());
        }
        return shown;
    }

    FXController* fx = nullptr;
    UIController_BoostResult* screen = nullptr;
};

TEST_F(BoostResultTest, ShowsTheBoostInKilometresWithTheRocketAndConfetti) {
    DataController::level = 12;
    // In metres: 123456 / 1000 = 123.456, shown without decimals.
    rocket->boostedDistance = Decimal(123456);
    screen->open(true);
    EXPECT_TRUE(screen->isLevelUp);
    EXPECT_TRUE(screen->boostResultUI->activeSelf());
    EXPECT_EQ(screen->boostedDistanceLabel->text, "+123 KM");
    EXPECT_EQ(shownRockets(), std::vector<std::string>{"Rocket_Level_12"});
    EXPECT_TRUE(fx->screenFXs[1]->activeSelf());
    // At 30 frames a second this is 29 seconds; the 45 frames further down make it 30.5, just past
    // the end.
    step(30 * 29);
    EXPECT_TRUE(fx->screenFXs[1]->activeSelf());  // confetti for 30 seconds
    step(45);
    EXPECT_FALSE(fx->screenFXs[1]->activeSelf());
}

TEST_F(BoostResultTest, LargeBoostsUseTheFormattersSuffixes) {
    // 25,000,000 m are 25,000 km, which the formatter shortens to 25.0K before the KM is added.
    rocket->boostedDistance = Decimal(25000000);
    screen->open(false);
    EXPECT_EQ(screen->boostedDistanceLabel->text, "+25.0K KM");
}

TEST_F(BoostResultTest, AboveLevelThirtyTheLastModelShows) {
    DataController::level = 35;
    screen->open(true);
    EXPECT_EQ(shownRockets(), std::vector<std::string>{"Rocket_Level_30"});
}

TEST_F(BoostResultTest, NextOpensTheScreenThatFollows) {
    // False means a launch without a level-up, so the game over screen follows, at the plain
    // reward ratio.
    screen->open(false);
    screen->nextButtonOnClick();
    EXPECT_FALSE(screen->boostResultUI->activeSelf());
    EXPECT_TRUE(ui->gameOverUI->activeSelf());
    EXPECT_FALSE(ui->levelUpUI->activeSelf());
    EXPECT_EQ(ui->rewardRatio, 1.0);
}

TEST_F(BoostResultTest, CloseHidesItAndStopsTheEffects) {
    screen->open(true);
    screen->close();
    EXPECT_FALSE(screen->boostResultUI->activeSelf());
    EXPECT_FALSE(fx->screenFXs[1]->activeSelf());
}

}  // namespace
