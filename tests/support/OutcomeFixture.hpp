#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "support/LaunchEngineFixture.hpp"
#include "ui/UIController.hpp"

using OutcomeEventRecorder = EventRecorder;

// The launch scene's controllers without their screens, on a real engine with a
// saved game in memory: the clock, the reference tables, both analytics sinks,
// the game and rocket controllers and the main UI controller. Tests add the
// screen they examine, then call start(). Every scene a collection can lead to
// is registered (empty), so a scene change can be watched.
class OutcomeFixture : public LaunchEngineFixture {
protected:
    OutcomeFixture() {
        emptyScene("Loading");
        emptyScene("Earth");
        addSceneServices(scene());

        controllers = &scene().createObject("Controllers");
        game = &controllers->addComponent<GameController>();
        rocket = &controllers->addComponent<RocketController>();
        ui = &controllers->addComponent<UIController>();
        game->rocketController = rocket;
        rocket->gameController = game;
        setDestinations(*rocket);
    }

    Scene& scene() { return engine->scenes().activeScene(); }

    // Wakes and starts the scene (a new game) with a frame of zero length, then
    // clears what the start-up sent.
    void start() {
        engine->step(0.0f);
        analytics.events.clear();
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

    GameObject* controllers = nullptr;
    GameController* game = nullptr;
    RocketController* rocket = nullptr;
    UIController* ui = nullptr;
};
