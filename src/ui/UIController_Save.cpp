#include "ui/UIController_Save.hpp"

#include <filesystem>

#include "platform/engine/GameObject.hpp"
#include "platform/sdk/SaveService.hpp"
#include "platform/ui/Label.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {
void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}
void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}
// A tutorial panel shows: the game's screens (the settings among them) do not open.
bool tutorialShowing() {
    return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn();
}
}  // namespace

void UIController_Save::awake() {
    publish();
    // Asked in the first update, when the scene has shown what it shows first (a new
    // game's first tutorial panel, which the question then waits for).
    if (!dropped_.empty()) {
        waiting_ = std::move(dropped_);
        dropped_.clear();
    }
}

void UIController_Save::update(float) {
    if (!waiting_.empty() && !tutorialShowing()) {
        std::string file = std::move(waiting_);
        waiting_.clear();
        askImport(file);
    }
}

// The scene goes with a question still waiting: the next save screen asks it.
void UIController_Save::onDestroy() {
    if (!waiting_.empty() && dropped_.empty()) dropped_ = std::move(waiting_);
}

void UIController_Save::refresh() {
    SaveService* service = SaveService::current();
    std::string line;
    // A service without an export folder is treated like no service at all.
    if (!service || service->exportFolder().empty()) {
        line = texts.notSaved;
    } else {
        const std::string latest = service->latestBackup();
        line = latest.empty() ? texts.noBackup : texts.latestBackup + latest;
    }
    setText(backupLabel, line);
    setText(settingsBackupLabel, line);
}

void UIController_Save::status(const std::string& text) { setText(statusLabel, text); }

void UIController_Save::showSaveUI() {
    refresh();
    status("");
    setActive(confirmPanel, false);
    setActive(saveUI, true);
}

void UIController_Save::closeSaveUI() {
    pending_.clear();
    setActive(confirmPanel, false);
    setActive(saveUI, false);
    refresh();
}

void UIController_Save::exportOnClick() {
    SaveService* service = SaveService::current();
    if (!service || service->exportFolder().empty()) {
        status(texts.notExported + texts.notSaved);
        return;
    }
    std::string file;
    // The service answers with the reason for a failure, empty on success, and puts the written
    // file's name in the argument.
    const std::string why = service->exportGame(file);
    status(why.empty() ? texts.exported + file : texts.notExported + why);
}

void UIController_Save::importOnClick() {
    SaveService* service = SaveService::current();
    if (!service || service->exportFolder().empty()) {
        status(texts.notImported + texts.notSaved);
        return;
    }
    const std::string newest = service->newestExport();
    if (newest.empty()) {
        const std::string hint = service->noExportHint();
        status(hint.empty() ? texts.noExport + service->exportFolder() + texts.dropHint : hint);
        return;
    }
    askImport(newest);
}

void UIController_Save::askImport(const std::string& file) {
    if (tutorialShowing()) {
        waiting_ = file;  // the newest file given is the one asked about
        return;
    }
    // The settings screen under it shows too, so the way back leads somewhere.
    if (saveUI && saveUI->parent() && !saveUI->parent()->activeInHierarchy() && UIController::Instance) {
        UIController::Instance->showSettingsUI();
    }
    if (!saveUI || !saveUI->activeSelf()) showSaveUI();
    pending_ = file;
    setText(confirmLabel, texts.confirm + std::filesystem::path(file).filename().string() + texts.confirmTail);
    setActive(confirmPanel, true);
}

void UIController_Save::confirmImportOnClick() {
    // The path is taken out before the import runs, so a second click finds it empty and does
    // nothing.
    const std::string file = std::move(pending_);
    pending_.clear();
    setActive(confirmPanel, false);
    SaveService* service = SaveService::current();
    if (file.empty() || !service) return;
    const std::string why = service->importGame(file);
    // On success the game starts again from the imported values.
    if (!why.empty()) status(texts.notImported + why);
}

void UIController_Save::cancelImportOnClick() {
    pending_.clear();
    setActive(confirmPanel, false);
}

void UIController_Save::fileDropped(const std::string& file) {
    if (Instance) {
        Instance->askImport(file);
    } else {
        dropped_ = file;
    }
}
