/*
 * Builds the settings screen with its switches, the interface-size row, the list of keys and the
 * objective label. buildSettingsScreen makes the panel and its UIController_Settings and passes
 * both to buildDisplayRows, which adds the size buttons and the keys screen to them. Positions and
 * wording come from settings.json, the key list itself from keys.json. The panel also holds an
 * empty settingsMoreGroup, so builders that add rows there have to run afterwards.
 * buildObjectiveLabel is independent of the rest and needs ui.inGameUI to be set.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/store/Stores.hpp"
#include "platform/ui/UiScale.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Objective.hpp"
#include "ui/UIController_Settings.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

const AssetFile& file() {
    return AssetLoader::current().file("settings.json");
}

const AssetFile& keysFile() { return AssetLoader::current().file("keys.json"); }

}  // namespace

void earth::buildSettingsScreen(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    // The two helpers read different branches under one short name: at("back") is the position
    // "screen.back", text("back") the wording "screen.labels.back".
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("screen.labels." + key); };
    UIController& ui = parts.ui;

    GameObject& screen = kit::group(parts.canvas, "settingsUI");
    kit::sprite(screen, "settingsUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "settingsUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    kit::label(panel, "settingsUITitle", kit::Layout(f, "screen"), f.text("screen.title"), st.title, st.accent,
               Label::Align::Center, true);
    // An empty group where later rows of the screen go.
    kit::group(panel, "settingsMoreGroup", at("more"));
    screen.setActive(false);
    ui.settingsUI = &screen;
    auto& settings = parts.controllers.addComponent<UIController_Settings>();

    // Each switch has two faces, one per setting; pressing either flips it.
    const Vec2 size = at("switchSize");
    // Makes one face and returns its object, since the controller shows and hides faces as whole
    // objects. The handler copies the controller pointer and the member pointer: both are locals,
    // and references to them would dangle once the build ends.
    auto face = [&](const char* name, Vec2 where, const std::string& caption, Color color, void (UIController_Settings::*flip)()) {
        UIController_Settings* s = &settings;
        return &kit::button(panel, name, where, size, caption, color, [s, flip] { (s->*flip)(); }).gameObject();
    };
    // The on and off faces share one position and one handler, so at most one of each pair should
    // be active at a time.
    settings.onButton = face("onButton", at("sound"), text("soundOn"), st.buttonGood, &UIController_Settings::soundButtonOnClick);
    settings.offButton =
        face("offButton", at("sound"), text("soundOff"), st.buttonDisabled, &UIController_Settings::soundButtonOnClick);
    settings.vOnButton =
        face("vOnButton", at("vibration"), text("vibrationOn"), st.buttonGood, &UIController_Settings::vibrateButtonOnClick);
    settings.vOffButton = face("vOffButton", at("vibration"), text("vibrationOff"), st.buttonDisabled,
                               &UIController_Settings::vibrateButtonOnClick);
    // Leaves the "on" faces showing at first, so each switch starts with a single visible face.
    settings.offButton->setActive(false);
    settings.vOffButton->setActive(false);
    settings.GDPRButton = face("GDPRButton", at("consent"), text("consent"), st.button,
                               &UIController_Settings::changeGDPROnClick);
    // The consent button is a single face that starts hidden, and the controller holds the pointer
    // needed to show it.
    settings.GDPRButton->setActive(false);

    kit::button(panel, "showInGameUI", at("back"), st.panelButtonSize, text("back"), st.button,
                [&ui] { ui.showInGameUI(); });
    // Needs the panel already placed inside the settings screen, because the keys screen is
    // attached to the panel's parent.
    buildDisplayRows(parts, panel, settings);
}

void earth::buildDisplayRows(EarthParts& /*parts*/, GameObject& panel, UIController_Settings& settings) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("screen.labels." + key); };
    UIController_Settings* s = &settings;

    // The interface size: "-" SIZE 100% "+".
    GameObject& row = kit::group(panel, "uiScaleRow", at("uiScale"));
    settings.uiScaleCaption = text("uiScale");
    settings.uiScaleLabel = &kit::label(row, "uiScaleLabel", {0, 0}, at("uiScaleLabelSize"), "", st.normal, st.text,
                                        Label::Align::Center, true);
    // One distance places both buttons: 120 puts "smaller" at x -120 and "larger" at x 120, with
    // the label centred between them.
    const float x = f.real("screen.uiScaleButtonX");
    kit::button(row, "uiScaleDownOnClick", {-x, 0}, at("uiScaleButtonSize"), text("smaller"), st.button,
                [s] { s->uiScaleDownOnClick(); });
    kit::button(row, "uiScaleUpOnClick", {x, 0}, at("uiScaleButtonSize"), text("larger"), st.button,
                [s] { s->uiScaleUpOnClick(); });
    kit::button(panel, "showKeysUI", at("keys"), f.vec2("screen.switchSize"), text("keys"), st.button,
                [s] { s->showKeysOnClick(); });

    // The list of keys over the settings, with its own way back.
    const AssetFile& keys = keysFile();
    // Hangs beside the panel inside the settings screen, so it covers the panel but still
    // disappears with the settings.
    GameObject& screen = kit::group(*panel.parent(), "keysUI");
    kit::sprite(screen, "keysUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget =
        true;
    // Opaque: the settings under it would show through the rows.
    const Color back{st.panel.r, st.panel.g, st.panel.b, 1};
    GameObject& list = kit::sprite(screen, "keysUIPanel", {0, 0}, f.vec2("keys.panelSize"), back).gameObject();
    kit::label(list, "keysUITitle", kit::Layout(f, "keys"), f.text("keys.title"), st.title, st.accent,
               Label::Align::Center, true);
    // Gathers both lists as pairs of key and action before laying them out, so that the help lines
    // and the shortcuts share one run of rows, help first.
    std::vector<std::pair<std::string, std::string>> lines;
    const nlohmann::json& help = keys.raw("help");
    for (size_t i = 0; i < help.size(); ++i) {
        // A help entry is a plain pair addressed by index: "help.2.0" is the key text of the third
        // entry and "help.2.1" its action. Shortcuts use the named fields "key" and "action"
        // instead.
        const std::string k = "help." + std::to_string(i);
        lines.emplace_back(keys.text(k + ".0"), keys.text(k + ".1"));
    }
    const nlohmann::json& shortcuts = keys.raw("shortcuts");
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        const std::string k = "shortcuts." + std::to_string(i);
        lines.emplace_back(keys.text(k + ".key"), keys.text(k + ".action"));
    }
    const float first = f.real("keys.firstRow"), step = f.real("keys.rowHeight");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rows run downwards from the first: with firstRow 200 and rowHeight 30, row 0 is at y 200
        // and row 3 at y 110. Nothing scrolls or wraps, so the panel has to be tall enough for all
        // the lines.
        const float y = first - step * static_cast<float>(i);
        const std::string n = std::to_string(i);
        // The key is aligned right and the action left, so the two texts face each other across
        // the gap between the columns.
        kit::label(list, "keysRowKey_" + n, {f.real("keys.keyX"), y}, {f.real("keys.keyWidth"), step}, lines[i].first,
                   st.small, st.accent, Label::Align::Right, true);
        kit::label(list, "keysRowAction_" + n, {f.real("keys.actionX"), y}, {f.real("keys.actionWidth"), step},
                   lines[i].second, st.small, st.text, Label::Align::Left);
    }
    kit::button(list, "keysBackButton", f.vec2("keys.back"), st.panelButtonSize, text("back"), st.button,
                [s] { s->hideKeysOnClick(); });
    screen.setActive(false);
    settings.keysUI = &screen;
    // Writes the stored scale into the label now, so the row shows a value before either size
    // button is pressed. It uses uiScaleCaption, which must be set first.
    settings.uiScaleLabel->text = settings.uiScaleCaption + " " + UiScale::text(UiScale::load(Stores::plain()));
}

void earth::buildObjectiveLabel(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    GameObject& group = kit::group(*parts.ui.inGameUI, "objectiveGroup", f.vec2("objective.position"));
    const kit::Layout lay(f, "objective");
    Sprite& back = kit::sprite(group, "objectiveBack", {0, 0}, lay.pair("size"), Color{0, 0, 0, 0.35f});
    // The backing lies over the in-game screen, so it lets presses through.
    back.raycastTarget = false;
    kit::label(group, "objectiveCaption", lay, f.text("objective.caption"), st.small, st.accent, Label::Align::Center,
               true);
    Label& label = kit::label(group, "objectiveLabel", lay, "", st.normal, st.text, Label::Align::Center, true);
    parts.controllers.addComponent<UIController_Objective>().label = &label;
}
