#include "scenes/SaveScreens.hpp"

#include <string>

#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "ui/SaveBanner.hpp"
#include "ui/UIController_Save.hpp"

namespace {

const AssetFile& file() {
    return AssetLoader::current().file("save.json");
}

}  // namespace

void buildSaveBanner(GameObject& canvas) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    GameObject& holder = kit::group(canvas, "saveBannerHolder");
    const Vec2 size = f.vec2("banner.size");
    Sprite& back = kit::sprite(holder, "saveBanner", f.vec2("banner.position"), size, f.color("banner.color"),
                               Sprite::Shape::Rect);
    back.raycastTarget = false;
    Label& label = kit::label(back.gameObject(), "saveBannerLabel", {0, 0}, {size.x - 40, size.y}, "", st.small, st.text,
                              Label::Align::Center, true);
    auto& banner = holder.addComponent<SaveBanner>();
    banner.banner = &back.gameObject();
    banner.label = &label;
    banner.prefix = f.text("banner.text");
    back.gameObject().setActive(false);
}

UIController_Save& buildSaveScreen(GameObject& settingsScreen, GameObject& row, GameObject& controllers) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("screen.labels." + key); };
    auto& save = controllers.addComponent<UIController_Save>();
    UIController_Save* s = &save;
    UIController_Save::Texts& t = save.texts;
    t.latestBackup = text("latestBackup");
    t.noBackup = text("noBackup");
    t.notSaved = text("notSaved");
    t.exported = text("exported");
    t.notExported = text("notExported");
    t.noExport = text("noExport");
    t.dropHint = text("dropHint");
    t.confirm = text("confirm");
    t.confirmTail = text("confirmTail");
    t.notImported = text("notImported");

    // The row on the settings screen.
    save.settingsBackupLabel = &kit::label(row, "settingsBackupLabel", f.vec2("settingsRow.backupLabel"),
                                           f.vec2("settingsRow.backupLabelSize"), "", st.small, st.textDim);
    kit::button(row, "showSaveUI", f.vec2("settingsRow.button"), f.vec2("settingsRow.buttonSize"),
                f.text("settingsRow.caption"), st.button, [s] { s->showSaveUI(); });

    // The screen, over the settings.
    GameObject& screen = kit::group(settingsScreen, "saveUI");
    kit::sprite(screen, "saveUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "saveUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    kit::label(panel, "saveUITitle", at("titlePosition"), {900, 120}, f.text("screen.title"), st.title, st.accent,
               Label::Align::Center, true);
    save.backupLabel = &kit::label(panel, "saveBackupLabel", at("backupLabel"), {900, 70}, "", st.normal, st.text);
    kit::button(panel, "saveExportButton", at("export"), at("buttonSize"), text("export"), st.button,
                [s] { s->exportOnClick(); });
    kit::button(panel, "saveImportButton", at("import"), at("buttonSize"), text("import"), st.button,
                [s] { s->importOnClick(); });
    save.statusLabel = &kit::label(panel, "saveStatusLabel", at("status"), at("statusSize"), "", st.small, st.textDim);
    kit::button(panel, "saveBackButton", at("back"), st.panelButtonSize, text("back"), st.button,
                [s] { s->closeSaveUI(); });

    GameObject& confirm = kit::sprite(panel, "saveImportConfirm", {0, 0}, at("confirmSize"), st.panelEdge).gameObject();
    save.confirmLabel =
        &kit::label(confirm, "saveImportConfirmLabel", at("confirmText"), at("confirmTextSize"), "", st.normal, st.text);
    kit::button(confirm, "saveImportYesButton", at("confirmYes"), at("confirmButtonSize"), text("yes"), st.buttonGood,
                [s] { s->confirmImportOnClick(); });
    kit::button(confirm, "saveImportNoButton", at("confirmNo"), at("confirmButtonSize"), text("no"), st.button,
                [s] { s->cancelImportOnClick(); });
    confirm.setActive(false);
    save.confirmPanel = &confirm;
    screen.setActive(false);
    save.saveUI = &screen;
    return save;
}
