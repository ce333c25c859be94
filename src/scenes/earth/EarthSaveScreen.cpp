/*
 * Adds the saved-game row and screen to the settings, so it must run after buildSettingsScreen;
 * otherwise it does nothing.
 */
#include "scenes/SaveScreens.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "platform/engine/Scene.hpp"
#include "ui/UIController.hpp"

void earth::buildSaveScreen(EarthParts& parts) {
    GameObject* settings = parts.ui.settingsUI;
    GameObject* row = settings ? parts.scene.findIncludingInactive("settingsMoreGroup") : nullptr;
    if (settings && row) buildSaveScreen(*settings, *row, parts.controllers);
}
