/*
 * Registers a builder for the "Earth" scene and, each time that scene loads, fills it with the
 * screens, rocket, gauge, cameras, silo and game controller, linked to one another by plain
 * pointers. The constructor only registers the builder, so the member pointers stay null until
 * loadEarth() has run. A test first writes its state into DataController's static fields, then
 * loads the scene, and from there drives it with launchAt() or engine steps. A second load runs
 * the builder again and points the members at the new objects, so a copy of a pointer taken before
 * it still refers to the earlier scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "launch/GameController.hpp"
#include "launch/LaunchGauge.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "state/DataController.hpp"
#include "support/LaunchEngineFixture.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

using LaunchEventRecorder = EventRecorder;

// A small launch scene ("Earth") on a real engine: the clock, the reference
// tables, the main UI with its screens, the rocket with its gauge, cameras and
// effects, the game controller and the silo, wired as the game wires them.
// The saved game lives in memory; set it up before calling loadEarth().
class LaunchFixture : public LaunchEngineFixture {
protected:
    LaunchFixture() {
        // The forced fraction is static and outlives a test, so a value left by an earlier one in
        // the same process would otherwise decide this test's gauge.
        LaunchGauge::forcedFraction.reset();
        // The callback holds `this` and writes the member pointers on each load, not just the
        // first.
        engine->scenes().registerScene("Earth", [this](Scene& scene) { build(scene); });
    }

    // A saved game as a new game leaves it, already started (a resumed game).
    static void savedGame(int level = 1) {
        // The fields written below are static, so they keep their values after this temporary is
        // gone. The level is set after the set-up, so the level asked for stands whatever the
        // set-up stored.
        DataController().setupNewGame();
        DataController::level = level;
        DataController::currentFuel = DataController::maxFuel.get();
    }

    // Loads the scene; its start-up runs in a first frame of zero length, so
    // nothing has moved yet when this returns.
    void loadEarth() {
        engine->scenes().loadScene("Earth");
        engine->step(0.0f);
    }

    // Stops the gauge at `fraction` of its span and launches.
    bool launchAt(float fraction) {
        // Needs loadEarth() first, since both pointers are null before it. The fraction scales
        // with the gauge's own maxValue: 0.5 means half way whatever that maximum is. No frame
        // runs between setting the value and launching, so the gauge cannot move on in between.
        gauge->currentValue = fraction * gauge->maxValue;
        return rocket->launch();
    }

    // Null counts as not active, and so does an object that is on itself but sits under a hidden
    // parent, such as the close-up camera while RocketCamera is off.
    static bool active(const GameObject* object) { return object && object->activeInHierarchy(); }

    // Set by build() and not owned here: the objects are created through the scene.
    GameController* game = nullptr;
    RocketController* rocket = nullptr;
    SiloController* silo = nullptr;
    LaunchGauge* gauge = nullptr;
    UIController* ui = nullptr;

    GameObject* inGameUI = nullptr;
    GameObject* levelUpUI = nullptr;
    GameObject* gameOverUI = nullptr;
    GameObject* baseUpgradeRequiredUI = nullptr;
    GameObject* badLaunchUI = nullptr;
    GameObject* refillUI = nullptr;
    GameObject* tutorialPanels = nullptr;
    GameObject* screenFX = nullptr;
    GameObject* newRocketPanel = nullptr;

    GameObject* rocketsParent = nullptr;
    GameObject* currentRocket = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* rocketCameraObject = nullptr;
    Camera* rocketCameraNormal = nullptr;
    Camera* rocketCameraCloseUp = nullptr;
    GameObject* landScape = nullptr;
    GameObject* launchButton = nullptr;
    GameObject* upgradeButton = nullptr;
    std::vector<GameObject*> baseFXs, baseExtraSmokes, brokenBlackSmokes;
    std::vector<EmotePopup*> emotes;
    GameObject* launchFinishedItem = nullptr;

private:
    void build(Scene& scene) {
        // The loop below appends to these lists. Without clearing, a second load would leave six
        // entries in each, the first three pointing into the earlier scene.
        baseFXs.clear();
        baseExtraSmokes.clear();
        brokenBlackSmokes.clear();
        emotes.clear();
        addSceneServices(scene);

        GameObject& canvas = scene.createObject("UI");
        ui = &canvas.addComponent<UIController>();
        // Makes a child of the canvas. No call below passes `on`, so everything made through this
        // helper starts hidden and a test can see it being shown.
        auto screen = [&](const char* name, bool on = false) {
            GameObject& o = scene.createObject(name, &canvas);
            o.setActive(on);
            return &o;
        };
        inGameUI = ui->inGameUI = screen("InGameUI");
        levelUpUI = ui->levelUpUI = screen("LevelUpUI");
        gameOverUI = ui->gameOverUI = screen("GameOverUI");
        baseUpgradeRequiredUI = ui->baseUpgradeRequiredUI = screen("BaseUpgradeRequiredUI");
        badLaunchUI = ui->badLaunchUI = screen("BadLaunchUI");
        refillUI = ui->refillUI = screen("RefillUI");
        tutorialPanels = ui->tutorialPanelsParent_1 = screen("TutorialPanels");
        screenFX = ui->screenFXParent = screen("ScreenFX");
        // The UI controller holds the panel component here, while the fixture keeps the object
        // that carries it.
        newRocketPanel = screen("NewRocketUI");
        ui->newRocketUI = &newRocketPanel->addComponent<PanelOpenClose>();

        rocketsParent = &scene.createObject("Rockets");
        currentRocket = &scene.createObject("Rocket", rocketsParent);
        mainCamera = &scene.createObject("MainCamera");
        mainCamera->addComponent<Camera>().isMain = true;
        rocketCameraObject = &scene.createObject("RocketCamera");
        // Switching this one object off also covers the close-up camera, which is created as its
        // child, so the main camera is the only one active at the start.
        rocketCameraObject->setActive(false);
        rocketCameraNormal = &rocketCameraObject->addComponent<Camera>();
        rocketCameraCloseUp = &scene.createObject("RocketCameraCloseUp", rocketCameraObject).addComponent<Camera>();
        landScape = &scene.createObject("LandScape");
        launchButton = &scene.createObject("LaunchButton");
        upgradeButton = &scene.createObject("UpgradeButton");
        GameObject& gaugeObject = scene.createObject("LaunchGauge");
        gauge = &gaugeObject.addComponent<LaunchGauge>();
        // Entries with the same index share a number in their names, for example BaseFX1,
        // ExtraSmoke1 and Emote1. The emotes are not made through screen(): they stand outside the
        // canvas and start active.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            baseFXs.push_back(screen(("BaseFX" + n).c_str()));
            baseExtraSmokes.push_back(screen(("ExtraSmoke" + n).c_str()));
            brokenBlackSmokes.push_back(screen(("BrokenSmoke" + n).c_str()));
            emotes.push_back(&scene.createObject("Emote" + n).addComponent<EmotePopup>());
        }
        launchFinishedItem = &scene.createObject("HideAfterLaunch");

        // The silo comes before the rocket, so a frame's tank reading is the rocket's.
        GameObject& siloObject = scene.createObject("Silo");
        silo = &siloObject.addComponent<SiloController>();

        GameObject& rocketObject = scene.createObject("RocketController");
        rocket = &rocketObject.addComponent<RocketController>();
        setDestinations(*rocket);
        rocket->mainCamera = mainCamera;
        rocket->launchButton = launchButton;
        rocket->upgradeButton = upgradeButton;
        rocket->landScape = landScape;
        // The rocket takes the gauge's object, while `gauge` is the component on that same object,
        // so a value set through `gauge` belongs to the gauge the rocket was given.
        rocket->launchGauge = &gaugeObject;
        rocket->rocketCameraNormal = rocketCameraNormal;
        rocket->rocketCameraCloseUp = rocketCameraCloseUp;
        rocket->baseFXs = baseFXs;
        rocket->baseExtraSmokes = baseExtraSmokes;
        rocket->brokenBlackSmokes = brokenBlackSmokes;
        rocket->emotes = emotes;
        rocket->rocketsParent = rocketsParent;
        rocket->itemsToHideAfterLaunchFinished = {launchFinishedItem};

        GameObject& gameObject = scene.createObject("GameController");
        game = &gameObject.addComponent<GameController>();
        // The game and rocket controllers refer to each other, so these links can be made only
        // once both exist.
        game->currentRocket = currentRocket;
        game->currentRocketCamera = rocketCameraObject;
        game->rocketController = rocket;
        rocket->gameController = game;
        ui->gameController = game;

        // The silo was created before the rocket, so its links have to wait until here. build()
        // runs no frame itself, so no update falls between creation and this wiring.
        silo->rocketController = rocket;
        silo->uiController = ui;
    }
};
