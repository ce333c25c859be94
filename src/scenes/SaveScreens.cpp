/*
 * Builds the interface for saved games from save.json: a warning banner for any canvas, and a
 * settings row with the screen it opens. Both builders create the widgets first, then hand their
 * pointers to a controller component that works with them. The banner, the screen and its
 * confirmation panel all start hidden.
 */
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

// The SaveBanner component sits on the holder, which stays active, while the sprite it controls is
// a child that starts hidden. Keep them apart, so that hiding the banner does not switch off its
// own controller.
void buildSaveBanner(GameObject& canvas) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    GameObject& holder = kit::group(canvas, "saveBannerHolder");
    const kit::Layout lay(f, "banner.layout");
    Sprite& back = kit::sprite(holder, "saveBanner", lay, f.color("banner.color"), Sprite::Shape::Rect);
    // The banner lies over other screens, so it must not catch taps meant for what is beneath it.
    back.raycastTarget = false;
    const Vec2 size = lay.size("saveBanner");
    // The label is 40 units narrower than the banner, a margin of 20 on each side: a banner 900
    // wide gets a label of 860. It starts empty; the wording goes to the controller as a prefix.
    Label& label = kit::label(back.gameObject(), "saveBannerLabel", {0, 0}, {size.x - 40, size.y}, "", st.small, st.text,
                              Label::Align::Center, true);
    auto& banner = holder.addComponent<SaveBanner>();
    banner.banner = &back.gameObject();
    banner.label = &label;
    banner.prefix = f.text("banner.text");
    back.gameObject().setActive(false);
}

// The controller lives on `controllers`, outside the screen, so it stays active while the screen
// is hidden. It is returned so that the caller can go on setting it up.
UIController_Save& buildSaveScreen(GameObject& settingsScreen, GameObject& row, GameObject& controllers) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    const kit::Layout rowLayout(f, "settingsRow.layout");
    const kit::Layout lay(f, "screen.layout");
    auto text = [&f](const std::string& key) { return f.text("screen.labels." + key); };
    auto& save = controllers.addComponent<UIController_Save>();
    // The button callbacks copy this pointer, so the component must live as long as the buttons.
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
    save.settingsBackupLabel = &kit::label(row, "settingsBackupLabel", rowLayout, "", st.small, st.textDim);
    kit::button(row, "showSaveUI", rowLayout, f.text("settingsRow.caption"), st.button, [s] { s->showSaveUI(); });

    // The screen, over the settings.
    GameObject& screen = kit::group(settingsScreen, "saveUI");
    // The shade covers the whole canvas and takes the taps, so the settings underneath can't be
    // pressed while this screen is open.
    kit::sprite(screen, "saveUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    // Opaque: it opens over the settings panel, whose texts must not show through its own.
    Color solid = st.panel;
    solid.a = 1;
    GameObject& panel = kit::sprite(screen, "saveUIPanel", {0, 0}, lay.size("saveUIPanel"), solid).gameObject();
    kit::label(panel, "saveUITitle", lay, f.text("screen.title"), st.title, st.accent, Label::Align::Center, true);
    // This label and the status label start empty; the controller fills them through the stored
    // pointers.
    save.backupLabel = &kit::label(panel, "saveBackupLabel", lay, "", st.normal, st.text);
    kit::button(panel, "saveExportButton", lay, text("export"), st.button, [s] { s->exportOnClick(); });
    kit::button(panel, "saveImportButton", lay, text("import"), st.button, [s] { s->importOnClick(); });
    save.statusLabel = &kit::label(panel, "saveStatusLabel", lay, "", st.small, st.textDim);
    // Only the position comes from the layout; the size is the shared panel button size, so the
    // entry needs no "size".
    kit::button(panel, "saveBackButton", lay.at("saveBackButton"), st.panelButtonSize, text("back"), st.button,
                [s] { s->closeSaveUI(); });

    // The confirmation is a child of the panel, so closing the screen hides it too, yet it has its
    // own active flag and can be shown separately.
    GameObject& confirm =
        kit::sprite(panel, "saveImportConfirm", {0, 0}, lay.size("saveImportConfirm"), st.panelEdge).gameObject();
    save.confirmLabel = &kit::label(confirm, "saveImportConfirmLabel", lay, "", st.normal, st.text);
    kit::button(confirm, "saveImportYesButton", lay, text("yes"), st.buttonGood, [s] { s->confirmImportOnClick(); });
    kit::button(confirm, "saveImportNoButton", lay, text("no"), st.button, [s] { s->cancelImportOnClick(); });
    confirm.setActive(false);
    save.confirmPanel = &confirm;
    screen.setActive(false);
    save.saveUI = &screen;
    return save;
}
