#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Label.hpp"
#include "scenes/LiveServiceCalls.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "services/GDPRController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "startup/NoDestroy.hpp"
#include "state/DataController.hpp"
#include "ui/UIController.hpp"

// Counts the times the long-lived holder's components wake.
class HolderProbe : public Component {
public:
    static inline int awakeCount = 0;
    void awake() override { ++awakeCount; }
};

// A real engine whose "Loading" scene is a small loading scene: the controller
// with its labels and pictures, a long-lived holder with NoDestroy and both
// event sinks, and the consent screen with the real consent controller. Every
// other scene is empty but for an object named after it. Device online, saved
// game and event journal empty, frames of 1/30 s.
class LoadingFixture : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    // Each built loading scene; the pointers hold while that scene is active.
    struct Built {
        LoadingSceneController* controller = nullptr;
        GameObject* holder = nullptr;
        GameObject* loadingUI = nullptr;
        GameObject* consentUI = nullptr;
        Label* loadingLabel = nullptr;
        Label* percentageLabel = nullptr;
        std::vector<GameObject*> icons;
    };

    LoadingFixture() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        EventJournal::clear();
        Random::seed(7);
        UIController::force_GDPR_test = false;
        HolderProbe::awakeCount = 0;
        device = std::make_unique<SimulatedDevice>(DateTime::fromParts(2026, 3, 14, 9, 30, 0));
        engine = std::make_unique<Engine>();
        engine->services().put<Device>(*device);
        journalOnly.putInto(engine->services());
        engine->services().put<AdMediation>(adNetwork);
        serviceCalls.putInto(engine->services());
        engine->setCommitHook([] { Stores::commitAll(); });
        SceneManager& scenes = engine->scenes();
        scenes.registerScene("Loading", [this](Scene& scene) { buildLoading(scene); });
        for (const char* name : {"Earth", "IntoSpace", "SpaceStation", "MoonColony", "MarsColony", "PlutoBase",
                                 "AlphaPlanet", "LandingMoon", "LandingMars", "LandingPluto", "LandingAlpha"}) {
            scenes.registerScene(name, [this, name](Scene& scene) {
                ++builds[name];
                scene.createObject(std::string(name) + "Marker");
            });
        }
    }

    ~LoadingFixture() override {
        engine.reset();
        UIController::force_GDPR_test = false;
        EventJournal::clear();
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    void buildLoading(Scene& scene) {
        ++builds["Loading"];
        Built b;
        b.holder = &scene.createObject("LongLivedHolder");
        b.holder->setActive(false);
        b.holder->addComponent<NoDestroy>();
        b.holder->addComponent<HolderProbe>();
        scene.createObject("AppsFlyerController", b.holder).addComponent<AppsFlyerController>();
        scene.createObject("FBController", b.holder).addComponent<FBController>();

        GameObject& controllerObject = scene.createObject("LoadingSceneController");
        b.controller = &controllerObject.addComponent<LoadingSceneController>();
        b.controller->loadingDelay = loadingDelay;
        b.controller->longLivedHolder = b.holder;

        b.loadingUI = &scene.createObject("loadingUI");
        b.loadingLabel = &scene.createObject("loadingLabel", b.loadingUI).addComponent<Label>();
        b.loadingLabel->text = "Loading ";
        b.percentageLabel = &scene.createObject("percentageLabel", b.loadingUI).addComponent<Label>();
        for (int i = 0; i < 4; ++i) {
            GameObject& icon = scene.createObject("loadingIcon" + std::to_string(i), b.loadingUI);
            icon.setActive(false);
            b.icons.push_back(&icon);
        }
        b.controller->loadingUI = b.loadingUI;
        b.controller->loadingLabel = b.loadingLabel;
        b.controller->percentageLabel = b.percentageLabel;
        b.controller->loadingIcons = b.icons;

        b.consentUI = &scene.createObject("GDPR_UI");
        auto& consent = b.consentUI->addComponent<GDPRController>();
        for (int i = 1; i <= 4; ++i) consent.UIs.push_back(&scene.createObject("consentScreen" + std::to_string(i), b.consentUI));
        b.consentUI->setActive(false);
        b.controller->GDPR_UI = b.consentUI;
        built.push_back(b);
    }

    // Starts the game in the loading scene, as a start of the game does.
    void startGame() { engine->scenes().loadScene("Loading"); }

    void step(int frames = 1, float dt = frame) {
        for (int i = 0; i < frames; ++i) engine->step(dt);
    }
    // Runs frames until the active scene is `name`; false when that takes more than `seconds`.
    bool runUntilScene(const std::string& name, float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / frame) && sceneName() != name; ++i) step();
        return sceneName() == name;
    }
    // Runs frames until the loading controller reaches `status` (false after `seconds`).
    bool runUntilStatus(LSCStatus status, float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            if (LoadingSceneController::Instance && LoadingSceneController::Instance->currentStatus == status) return true;
            step();
        }
        return LoadingSceneController::Instance && LoadingSceneController::Instance->currentStatus == status;
    }

    const std::string& sceneName() const { return engine->scenes().activeSceneName(); }
    Scene& scene() { return engine->scenes().activeScene(); }
    const Built& current() const { return built.back(); }
    std::string storedTarget() { return Stores::plain().getText("loadingSceneName"); }

    // The events sent since the last call with that name, each as its sink and parameters.
    std::vector<nlohmann::ordered_json> eventsNamed(const std::string& name) {
        std::vector<nlohmann::ordered_json> out;
        for (auto& e : EventJournal::takeSinceLastCall()) {
            if (e["name"] == name) out.push_back(e);
        }
        return out;
    }

    float loadingDelay = 1;  // for the loading scenes built from now on
    std::vector<Built> built;
    std::map<std::string, int> builds;  // scene name -> times built
    LogCapture log;
    std::unique_ptr<SimulatedDevice> device;
    DesktopAnalytics journalOnly{"", DesktopAnalytics::Settings{}};  // events reach the journal only
    DemoAdNetwork adNetwork;
    LiveServiceCalls serviceCalls;  // the loading scene's calls into the game are the game's own
    std::unique_ptr<Engine> engine;
};
