#include <string>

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

}  // namespace

void earth::buildSettingsScreen(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("screen.labels." + key); };
    UIController& ui = parts.ui;

    GameObject& screen = kit::group(parts.canvas, "settingsUI");
    kit::sprite(screen, "settingsUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "settingsUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    kit::label(panel, "settingsUITitle", at("titlePosition"), {840, 120}, f.text("screen.title"), st.title, st.accent,
               Label::Align::Center, true);
    // An empty group where later rows of the screen go.
    kit::group(panel, "settingsMoreGroup", at("more"));
    screen.setActive(false);
    ui.settingsUI = &screen;
    auto& settings = parts.controllers.addComponent<UIController_Settings>();

    // Each switch has two faces, one per setting; pressing either flips it.
    const Vec2 size = at("switchSize");
    auto face = [&](const char* name, Vec2 where, const std::string& caption, Color color, void (UIController_Settings::*flip)()) {
        UIController_Settings* s = &settings;
        return &kit::button(panel, name, where, size, caption, color, [s, flip] { (s->*flip)(); }).gameObject();
    };
    settings.onButton = face("onButton", at("sound"), text("soundOn"), st.buttonGood, &UIController_Settings::soundButtonOnClick);
    settings.offButton =
        face("offButton", at("sound"), text("soundOff"), st.buttonDisabled, &UIController_Settings::soundButtonOnClick);
    settings.vOnButton =
        face("vOnButton", at("vibration"), text("vibrationOn"), st.buttonGood, &UIController_Settings::vibrateButtonOnClick);
    settings.vOffButton = face("vOffButton", at("vibration"), text("vibrationOff"), st.buttonDisabled,
                               &UIController_Settings::vibrateButtonOnClick);
    settings.offButton->setActive(false);
    settings.vOffButton->setActive(false);
    settings.GDPRButton = face("GDPRButton", at("consent"), text("consent"), st.button,
                               &UIController_Settings::changeGDPROnClick);
    settings.GDPRButton->setActive(false);

    kit::button(panel, "showInGameUI", at("back"), st.panelButtonSize, text("back"), st.button,
                [&ui] { ui.showInGameUI(); });
}

void earth::buildObjectiveLabel(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    GameObject& group = kit::group(*parts.ui.inGameUI, "objectiveGroup", f.vec2("objective.position"));
    const Vec2 size = f.vec2("objective.size");
    Sprite& back = kit::sprite(group, "objectiveBack", {0, 0}, size, Color{0, 0, 0, 0.35f});
    back.raycastTarget = false;
    kit::label(group, "objectiveCaption", {-size.x / 2 + 70, 0}, {120, size.y}, f.text("objective.caption"), st.small,
               st.accent, Label::Align::Center, true);
    Label& label = kit::label(group, "objectiveLabel", {60, 0}, {size.x - 150, size.y}, "", st.normal, st.text,
                              Label::Align::Center, true);
    parts.controllers.addComponent<UIController_Objective>().label = &label;
}
