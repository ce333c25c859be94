#pragma once

#include <string>

class GameObject;
class TutorialTables;
class UIController_Tutorial;

// The tutorial of a scene: its panels (from the scene's table in assets/tutorial.json)
// under `parent`, and the controller on `controllers` that shows them. A scene without a
// table gets a controller with no panels. The caller wires the controller's links, then
// calls checkTutorialLinks.
UIController_Tutorial& buildTutorialPanels(GameObject& controllers, GameObject& parent, const std::string& sceneName);

// Every condition, action and button of the scene's table must have what it works on in
// this scene; otherwise an AssetError names the file and the panel's key.
void checkTutorialLinks(const UIController_Tutorial& tutorial, const std::string& sceneName);
void checkTutorialLinks(const UIController_Tutorial& tutorial, const TutorialTables& tables, const std::string& sceneName);
