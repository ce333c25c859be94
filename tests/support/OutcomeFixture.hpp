#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/HardCurrencyController.hpp"
#include "economy/ServerController.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "scenes/LiveLaunchScreens.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "state/BoostQueries.hpp"
#include "state/DataController.hpp"
#include "state/ReferenceDataController.hpp"
#include "support/EventRecorder.hpp"
#include "ui/UIController.hpp"

using OutcomeEventRecorder = EventRecorder;

// The launch scene's controllers without their screens, on a real engine with a
// saved game in memory: the clock, the reference tables, both analytics sinks,
// the game and rocket controllers and the main UI controller. Tests add the
// screen they examine, then call start(). Every scene a collection can lead to
// is registered (empty), so a scene change can be watched.
class OutcomeFixture : public ::testing::Test {
protected:
    static constexpr int64_t spaceKM = 100, moonKM = 1000, marsKM = 10000, plutoKM = 100000, alphaKM = 1000000;

    OutcomeFixture() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(*device);
        engine->services().put<Attribution>(analytics);
        engine->services().put<SocialNetwork>(analytics);
        engine->services().put<GameAnalytics>(analytics);
        engine->services().put<LaunchScreens>(launchScreens);
        engine->services().put<BoostQueries>(HardCurrencyController::boostQueries());
        for (const char* name : {"Loading", "Earth", "IntoSpace", "SpaceStation", "LandingMoon", "MoonColony",
                                 "LandingMars", "MarsColony", "LandingPluto", "PlutoBase", "LandingAlpha",
                                 "AlphaPlanet"}) {
            engine->scenes().registerScene(name, [](Scene& scene) { scene.createObject("Destination"); });
        }

        scene().createObject("ServerController").addComponent<ServerController>();
        GameObject& sinks = scene().createObject("EventSinks");
        sinks.addComponent<AppsFlyerController>();
        sinks.addComponent<FBController>();
        GameObject& reference = scene().createObject("ReferenceData");
        reference.setTag(ReferenceDataController::tagName);
        reference.addComponent<ReferenceDataController>();

        controllers = &scene().createObject("Controllers");
        game = &controllers->addComponent<GameController>();
        rocket = &controllers->addComponent<RocketController>();
        ui = &controllers->addComponent<UIController>();
        game->rocketController = rocket;
        rocket->gameController = game;
        rocket->gotoSpaceKM = spaceKM;
        rocket->gotoMoonKM = moonKM;
        rocket->gotoMarsKM = marsKM;
        rocket->gotoPlutoKM = plutoKM;
        rocket->gotoAlphaKM = alphaKM;
    }

    ~OutcomeFixture() override {
        engine.reset();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    void TearDown() override {
        for (const auto& line : log.lines()) EXPECT_EQ(line.find("Exception in"), std::string::npos) << line;
    }

    Scene& scene() { return engine->scenes().activeScene(); }

    // Wakes and starts the scene (a new game) with a frame of zero length, then
    // clears what the start-up sent.
    void start() {
        engine->step(0.0f);
        analytics.events.clear();
    }

    void step(int frames = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i) engine->step(dt);
    }

    // A label on a new object under the controllers.
    Label* label(const std::string& name, const std::string& text = "") {
        Label& l = scene().createObject(name, controllers).addComponent<Label>();
        l.text = text;
        return &l;
    }
    GameObject* object(const std::string& name, bool active = true) {
        GameObject& o = scene().createObject(name, controllers);
        o.setActive(active);
        return &o;
    }

    // The flight as the outcome screens find it.
    void flown(long long metres, int level = 1) {
        DataController::level = level;
        game->currentDistance = Decimal(metres);
    }

    std::string loadingTarget() const { return Stores::plain().getText("loadingSceneName"); }
    const std::string& sceneName() const { return engine->scenes().activeSceneName(); }

    LogCapture log;
    OutcomeEventRecorder analytics;
    LiveLaunchScreens launchScreens;
    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<Engine> engine;
    GameObject* controllers = nullptr;
    GameController* game = nullptr;
    RocketController* rocket = nullptr;
    UIController* ui = nullptr;
};
