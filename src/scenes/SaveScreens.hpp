#pragma once

class GameObject;
class UIController_Save;

// The banner that shows while progress is not being saved; any scene can
// put it on its canvas (it stays over the screens).
void buildSaveBanner(GameObject& canvas);

// The saved-game screen inside a settings screen: a row in `row` (the
// latest backup and a button that opens the screen) and the screen itself
// over `settingsScreen`.
UIController_Save& buildSaveScreen(GameObject& settingsScreen, GameObject& row, GameObject& controllers);
