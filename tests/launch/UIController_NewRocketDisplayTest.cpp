/*
 * Checks how a new rocket is presented: refresh() picks the model and name for the current level,
 * starts its smoke, vibrates the device and begins a countdown after which floating texts appear.
 * The texts go through FloatingTextManager, which is also tested alone for rising, fading and
 * removal. Time advances only through step(), thirty steps to the second, so the step counts are
 * chosen to fall just before or after a delay.
 */
#include <gtest/gtest.h>

#include "launch/FloatingTextManager.hpp"
#include "launch/Rocket.hpp"
#include "launch/RocketSwitchController.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_NewRocketDisplay.hpp"
#include "platform/engine/VisualText.hpp"
#include "support/OutcomeFixture.hpp"

namespace {

class NewRocketDisplayTest : public OutcomeFixture {
protected:
    NewRocketDisplayTest() {
        levelUp = &controllers->addComponent<UIController_LevelUp>();
        for (int i = 1; i <= 30; ++i) levelUp->rocketNames.push_back("Rocket " + std::to_string(i));
        switcher = &controllers->addComponent<RocketSwitchController>();
        for (int level = 1; level <= 30; ++level) {
            GameObject& model = scene().createObject("Rocket_Level_" + std::to_string(level));
            // The height of 1 is the base to which the yOffset values are added, so the texts are
            // expected at 4 and 3.
            model.transform().localPosition = Vec3{0, 1, 0};
            model.addComponent<Rocket>();
            scene().createObject("Intro smoke", &model).setActive(false);
            // Pushed in level order, so the rocket of level n sits at index n - 1.
            switcher->rockets.push_back(&model);
        }

        GameObject& texts = scene().createObject("FloatingTexts");
        manager = &texts.addComponent<FloatingTextManager>();
        // Font size 60, a rise of 1 unit per second and a life of 2 seconds. "gain" is the only
        // style registered here, so "headline" has to fall back to the default.
        manager->styles["gain"] = FloatingTextManager::Style{Color{0, 1, 0, 1}, 60, 1.0f, 2.0f};
        // Switched off before start() so that the first test can see the scene start switch it on.
        texts.setActive(false);

        display = &controllers->addComponent<UIController_NewRocketDisplay>();
        display->rocketName = label("rocketName");
        display->textManager = manager;
        // The four lists run in parallel: entry i of each describes floating text i.
        display->delays = {0.5f, 1.0f};
        display->yOffset = {3.0f, 2.0f};
        display->text = {"NEW ROCKET!", "+5 speed"};
        display->key = {"headline", "gain"};
        start();
    }

    static GameObject* smokeOf(GameObject* model) { return model->child("Intro smoke"); }

    UIController_LevelUp* levelUp = nullptr;
    RocketSwitchController* switcher = nullptr;
    FloatingTextManager* manager = nullptr;
    UIController_NewRocketDisplay* display = nullptr;
};

TEST_F(NewRocketDisplayTest, TheSceneStartWakesTheFloatingTexts) {
    EXPECT_TRUE(manager->gameObject().activeSelf());
}

TEST_F(NewRocketDisplayTest, PresentsTheRocketOfTheLevelWithSmokeAndAVibration) {
    DataController::level = 8;
    display->refresh();
    EXPECT_EQ(display->rocketName->text, "Rocket 8");
    EXPECT_EQ(display->currentRocket, switcher->rockets[7]);
    EXPECT_TRUE(smokeOf(switcher->rockets[7])->activeSelf());
    EXPECT_FALSE(smokeOf(switcher->rockets[6])->activeSelf());
    EXPECT_TRUE(display->startCountDown);
    EXPECT_EQ(device->vibratedMilliseconds(), display->vibrationMilliseconds);
}

TEST_F(NewRocketDisplayTest, BeyondTheLastNameTheLastRocketShows) {
    // Level 0 is out of range as well and gets the last rocket, not the first.
    for (int level : {31, 0}) {
        DataController::level = level;
        display->refresh();
        EXPECT_EQ(display->rocketName->text, "Rocket 30") << level;
        EXPECT_EQ(display->currentRocket, switcher->rockets.back()) << level;
    }
}

TEST_F(NewRocketDisplayTest, EachFloatingTextRisesOnceWhenItsDelayRunsOut) {
    DataController::level = 2;
    display->refresh();
    step(14);  // 0.47 s
    EXPECT_TRUE(manager->shown().empty());
    step(2);  // 0.53 s
    ASSERT_EQ(manager->shown().size(), 1u);
    EXPECT_EQ(manager->shown()[0].text, "NEW ROCKET!");
    EXPECT_EQ(manager->shown()[0].key, "headline");
    EXPECT_FLOAT_EQ(manager->shown()[0].position.y, 1.0f + 3.0f);
    // 76 steps make about 2.5 s, well past both delays. A count of exactly two shows that neither
    // text was repeated.
    step(60);
    ASSERT_EQ(manager->shown().size(), 2u);
    EXPECT_EQ(manager->shown()[1].text, "+5 speed");
    EXPECT_FLOAT_EQ(manager->shown()[1].position.y, 1.0f + 2.0f);
    EXPECT_TRUE(log.contains("no style 'headline'"));  // the default style served
}

TEST_F(NewRocketDisplayTest, NothingFloatsBeforeThePresentation) {
    // Two seconds outlast both delays, but without refresh() the countdown was never started.
    step(60);
    EXPECT_TRUE(manager->shown().empty());
}

TEST_F(NewRocketDisplayTest, FloatingTextsRiseFadeAndGo) {
    manager->show("+5 speed", Vec3{1, 2, 0}, "gain");
    step();  // the new text wakes
    ASSERT_EQ(manager->liveCount(), 1u);
    VisualText* text = scene().find("FloatingText")->getComponent<VisualText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+5 speed");
    EXPECT_EQ(text->fontSize, 60.0f);
    step(30);  // a second: 1 unit up, still opaque
    // The tolerance leaves room for the waking step, which could add a thirtieth of a unit.
    EXPECT_NEAR(scene().find("FloatingText")->transform().position().y, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    // 45 steps are 1.5 s, and the last third of a 2 s life starts at about 1.33 s.
    step(15);  // into the last third: fading
    EXPECT_LT(text->color.a, 1.0f);
    step(20);
    // After 65 steps the text object is gone, so the checks ask the manager and the scene and no
    // longer touch the text pointer.
    EXPECT_EQ(manager->liveCount(), 0u);
    EXPECT_EQ(scene().find("FloatingText"), nullptr);
}

}  // namespace
