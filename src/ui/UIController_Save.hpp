#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class GameObject;
class Label;

// The saved-game screen, opened from the settings: the latest backup's time,
// export, and import (of the newest export in the export folder, or of a file
// dropped onto the window), each import confirmed first.
class UIController_Save : public Component, public Published<UIController_Save> {
public:
    struct Texts {
        std::string latestBackup = "Latest backup: ";
        std::string noBackup = "No backup yet";
        std::string notSaved = "This game is not saved to a folder";
        std::string exported = "Exported to ";
        std::string notExported = "Not exported: ";
        std::string noExport = "No exported file in ";
        std::string dropHint = ". Drop one onto the window, or put it there.";
        std::string confirm = "Import ";
        std::string confirmTail = "? The game you have now is kept as a backup first.";
        std::string notImported = "Not imported: ";
    };
    Texts texts;

    GameObject* saveUI = nullptr;        // the screen
    GameObject* confirmPanel = nullptr;  // "Import ...?" with yes and no
    Label* backupLabel = nullptr;        // on the screen
    Label* settingsBackupLabel = nullptr;  // the same line on the settings screen
    Label* statusLabel = nullptr;
    Label* confirmLabel = nullptr;

    void awake() override;
    void start() override { refresh(); }
    void update(float dt) override;
    void onDestroy() override;

    void refresh();  // the latest backup's time on both screens
    void showSaveUI();
    void closeSaveUI();
    void exportOnClick();
    void importOnClick();
    void confirmImportOnClick();
    void cancelImportOnClick();

    // Asks to import this file (the screen opens with the question). While a
    // tutorial panel shows (the settings cannot open then) the question waits
    // and opens as soon as the panel has closed.
    void askImport(const std::string& file);
    // A file dropped onto the window: asked about at once, or as soon as the
    // screen exists and no tutorial panel shows.
    static void fileDropped(const std::string& file);

private:
    void status(const std::string& text);
    std::string pending_;
    std::string waiting_;  // the file whose question waits for a tutorial panel to close
    static inline std::string dropped_;
};
