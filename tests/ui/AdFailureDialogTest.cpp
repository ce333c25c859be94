/*
 * Checks the dialog shown when an ad fails: it starts closed, takes its text from the code and
 * message, hides the in-game screen, and its button loads the launch scene again. The fixture
 * registers a minimal "Earth" scene whose callback creates the UI and the dialog, then loads it
 * and runs one frame. The callback sets the member pointers and counts its runs, and the second
 * test uses that count to tell a real reload from a dialog that merely closed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "scenes/AdScreens.hpp"
#include "state/DataController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_AdFailure.hpp"
#include "scenes/LiveLaunchScreens.hpp"

namespace {

// A launch scene with the main UI, its in-game screen and the failure dialog as
// the scene builder makes it.
class AdFailureDialogTest : public ::testing::Test {
protected:
    AdFailureDialogTest() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        DataController().setupNewGame();
        engine = std::make_unique<Engine>();
        engine->services().put<LaunchScreens>(launchScreens);
        engine->scenes().registerScene("Earth", [this](Scene& scene) {
            GameObject& canvas = scene.createObject("Canvas");
            ui = &canvas.addComponent<UIController>();
            inGame = &scene.createObject("inGameUI", &canvas);
            ui->inGameUI = inGame;
            failure = &buildAdFailureDialog(canvas);
            ++builds;
        });
        engine->scenes().loadScene("Earth");
        engine->step(1.0f / 30);
    }
    ~AdFailureDialogTest() override {
        // The engine goes before the stores are reset, so anything the scene's objects might still
        // write while being destroyed is wiped as well and cannot reach the next test.
        engine.reset();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    // Declared before the engine, so it is constructed earlier and destroyed later.
    LiveLaunchScreens launchScreens;
    std::unique_ptr<Engine> engine;
    UIController* ui = nullptr;
    GameObject* inGame = nullptr;
    UIController_AdFailure* failure = nullptr;
    // Stands at 1 once the constructor has loaded the scene.
    int builds = 0;
};

TEST_F(AdFailureDialogTest, StartsClosedAndOpensWithTheCodeAndTheMessageOverTheOtherScreens) {
    ASSERT_EQ(UIController_AdFailure::Instance, failure);
    EXPECT_FALSE(failure->adFailureUI->activeSelf());
    ASSERT_TRUE(inGame->activeSelf());

    ui->showAdFailureUI(204, "Rewarded ad failed to load");
    EXPECT_TRUE(failure->adFailureUI->activeInHierarchy());
    EXPECT_FALSE(inGame->activeSelf());
    EXPECT_EQ(failure->errorDetails->text, "Error Code : 204\nMessage : Rewarded ad failed to load");
    // Looks the label up by name, to prove that the dialog writes to the label that is really in
    // the scene.
    EXPECT_EQ(engine->scenes().activeScene().find("errorDetails")->getComponent<Label>(), failure->errorDetails);

    // A second failure while the dialog is open replaces the text instead of adding to it, and a
    // negative code keeps its sign.
    ui->showAdFailureUI(-23, "Rewarded ad failed to display");
    EXPECT_EQ(failure->errorDetails->text, "Error Code : -23\nMessage : Rewarded ad failed to display");
}

TEST_F(AdFailureDialogTest, ItsButtonLoadsTheLaunchSceneAnew) {
    ui->showAdFailureUI(204, "Rewarded ad failed to load");
    GameObject* close = engine->scenes().activeScene().find("adFailureCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->getComponent<Button>()->press());
    // The reload is looked for only after a frame has run.
    engine->step(1.0f / 30);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Earth");
    // The second build has already set `failure` again, so this examines the new scene's dialog,
    // not the one whose button was pressed.
    EXPECT_FALSE(failure->adFailureUI->activeSelf());
}

}  // namespace
