#pragma once

class AssetFile;
class GameObject;
class SpaceUIController;
class UIController_ConsoleLog;

// assets/console.json, read once.
const AssetFile& consoleAsset();

// The console's log screen (object "logUI", inactive): the log's lines, a
// button that clears them and one that leaves the screen. The log component
// goes on `controllers` and takes its times from the scene's clock.
struct ConsoleLogScreen {
    GameObject& screen;
    UIController_ConsoleLog& log;
};
ConsoleLogScreen buildConsoleLogScreen(GameObject& canvas, GameObject& controllers);

// A colony's debug row while the console is enabled: the log screen (the
// offline controller's logUI) and the buttons that open it and hide the
// colony's screen; the console key there toggles the log. Nothing otherwise.
void buildColonyConsole(GameObject& canvas, GameObject& controllers, SpaceUIController& ui);
