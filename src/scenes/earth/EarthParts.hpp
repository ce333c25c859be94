#pragma once

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/Vec.hpp"

class Scene;
class GameObject;
class GameController;
class RocketController;
class SiloController;
class UIController;
class UIController_Settings;
class FXController;
class Camera;

// What the pieces of the launch scene share while it is built: the scene's
// controllers, its canvas and world roots, and its data files. Each piece
// (outcome screens, rocket screens, upgrade screen, base and cameras) is built
// by its own function and wires itself to the controllers here.
struct EarthParts {
    Scene& scene;
    const AssetFile& tuning;  // assets/earth.json
    const AssetFile& layout;  // assets/earth_layout.json

    GameObject& controllers;  // holds the scene's controllers
    GameObject& canvas;       // the screens
    GameController& game;
    RocketController& rocket;
    SiloController& silo;
    UIController& ui;
    FXController& fx;

    GameObject& mainCamera;
    GameObject& base;           // parent of the three launch bases
    GameObject& rocketObject;   // the rocket that flies
    GameObject& rocketsParent;  // parent of the rocket models
};

namespace earth {
void buildSaveScreen(EarthParts& parts);  // the saved-game row of the settings and its screen
void buildBaseAndCameras(EarthParts& parts);  // launch bases, rocket models, cameras
void buildOutcomeScreens(EarthParts& parts);  // level-up, out of fuel, bad launch, base upgrade, boosted result
void buildRocketScreens(EarthParts& parts);   // new rocket, rocket overview, refill
void buildUpgradeScreen(EarthParts& parts);   // upgrades and bases
void buildStoreScreen(EarthParts& parts);        // store, treat and cash read-outs, boost buttons and indicators
void buildOfflineScreen(EarthParts& parts);   // the earnings of the time away
void buildSpecialFuelScreen(EarthParts& parts);  // special-fuel button and screen, the boosted flight's looks
void buildTimeTravelScreen(EarthParts& parts);   // time-travel button, screen and reward screen
void buildSettingsScreen(EarthParts& parts);
void buildDisplayRows(EarthParts& parts, GameObject& settingsPanel, UIController_Settings& settings);  // size, keys     // sound, vibration and consent; more rows go in "settingsMoreGroup"
void buildObjectiveLabel(EarthParts& parts);     // the next goal under the heads-up display
void buildTravel(EarthParts& parts);             // the flight's progress panel and the direct-travel buttons

// The 30 rocket pictures (objects "Rocket_Level_" + level, inactive) under parent.
void addRocketPictures(GameObject& parent, Vec2 area);
void buildNotifications(EarthParts& parts);   // the silo and daily notices
void buildTimeServer(EarthParts& parts);      // the time-server worker (when one is set) and the HTTP tester
void buildConsole(EarthParts& parts);         // the debug console and its log screen
void buildDailyRewards(EarthParts& parts);    // the daily reward check, its list screen and its launch-screen button
void buildTutorial(EarthParts& parts);        // the tutorial's panels over every screen
}  // namespace earth
