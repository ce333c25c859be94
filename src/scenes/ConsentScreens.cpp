/*
 * Builds the consent flow's screens and the game scene's consent reminder from consent.json, then
 * stores the finished objects in the controllers that run them. Control goes both ways: a button's
 * click calls a method of its controller, and the controller reaches the screens through the
 * pointers stored here. Position in the asset's screens list is what ties a text to its answer
 * handlers, so reordering that list changes what Yes and No do on a screen.
 */
#include "scenes/ConsentScreens.hpp"

#include <string>
#include <vector>

#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "services/GDPRController.hpp"
#include "services/GDPR_Warning.hpp"

namespace {

const AssetFile& consentAsset() {
    return AssetLoader::current().file("consent.json");
}

// One switch: a button with a caption and its two faces, ON and OFF.
Button& makeSwitch(GameObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                   const AssetFile& f, GameObject*& on, GameObject*& off, std::function<void()> onClick) {
    const Style& st = Style::get();
    const Vec2 size = f.vec2("switches.size");
    const Vec2 faceSize = f.vec2("switches.faceSize");
    // The whole row is the button, so a click on the caption counts as well as one on the face.
    Button& b = kit::button(parent, name, position, size, "", st.panelEdge, std::move(onClick));
    kit::label(b.gameObject(), name + "Caption", {-faceSize.x / 2, 0}, {size.x - faceSize.x - 60, size.y}, caption,
               st.normal, st.text, Label::Align::Left);
    // Keeps the face 20 units inside the right edge. With a row 600 wide and a face 120 wide, the
    // face is centred at 220 and spans 160 to 280, while the caption spans -270 to 150, so the two
    // don't overlap.
    const Vec2 faceAt{size.x / 2 - faceSize.x / 2 - 20, 0};
    // Cuts the six letters of "Switch" off the name: "analyticsSwitch" gives "analyticsOn" and
    // "analyticsOff". A name passed in here has to end in that word, or the faces get wrong names.
    Sprite& onFace = kit::sprite(b.gameObject(), name.substr(0, name.size() - 6) + "On", faceAt, faceSize, st.buttonGood);
    // Lets a click pass through the face to the switch button beneath it.
    onFace.raycastTarget = false;
    kit::label(onFace.gameObject(), name + "OnCaption", {0, 0}, faceSize, f.text("switches.on"), st.normal, st.text,
               Label::Align::Center, true);
    Sprite& offFace = kit::sprite(b.gameObject(), name.substr(0, name.size() - 6) + "Off", faceAt, faceSize,
                                  st.buttonDisabled);
    offFace.raycastTarget = false;
    kit::label(offFace.gameObject(), name + "OffCaption", {0, 0}, faceSize, f.text("switches.off"), st.normal, st.text,
               Label::Align::Center, true);
    // The parameters are references to pointers, so this fills the controller's own fields. Which
    // face shows is not decided here.
    on = &onFace.gameObject();
    off = &offFace.gameObject();
    return b;
}

}  // namespace

GDPRController& buildConsentScreens(GameObject& gdprUI) {
    const AssetFile& f = consentAsset();
    const Style& st = Style::get();

    GDPRController* found = gdprUI.getComponent<GDPRController>();
    GDPRController& gdpr = found ? *found : gdprUI.addComponent<GDPRController>();
    // The click handlers copy this pointer, so they stay usable after the function returns, for as
    // long as the controller exists.
    GDPRController* g = &gdpr;

    // The answer table and the loop below are both fixed at four, so another number of screens in
    // the asset is refused before anything is built from the list.
    if (f.count("screens") != 4) f.fail("screens", "a list of four screens");
    const Vec2 yesAt = f.vec2("layout.yesButton");
    const Vec2 noAt = f.vec2("layout.noButton");
    const Vec2 messageAt = f.vec2("layout.messagePosition");
    const Vec2 messageSize = f.vec2("layout.messageSize");

    // Entry i answers screen i of the asset; the first handler of a pair is Yes, the second No.
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> answers = {
        {[g] { g->UI_1_Yes(); }, [g] { g->UI_1_No(); }},
        {[g] { g->UI_2_Yes(); }, [g] { g->UI_2_No(); }},
        {[g] { g->UI_3_Yes(); }, [g] { g->UI_3_No(); }},
        {[g] { g->UI_4_Yes(); }, [g] { g->UI_4_No(); }},
    };

    // The controller may have existed before this call. Old entries would shift the new ones, and
    // index 2 below would no longer be the third screen.
    gdpr.UIs.clear();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        auto screenText = [&](const char* key) {
            return f.text(AssetFile::at("screens", static_cast<size_t>(i)) + "." + key);
        };
        GameObject& screen = kit::screen(gdprUI, "GDPR_UI_" + n, screenText("title"), "");
        GameObject& body = kit::panelOf(screen);
        kit::label(body, "GDPR_" + n + "_Message", messageAt, messageSize, screenText("message"), st.normal, st.text);
        kit::button(body, "GDPR_" + n + "_Yes", yesAt, st.panelButtonSize, screenText("yes"), st.buttonGood,
                    answers[static_cast<size_t>(i)].first);
        kit::button(body, "GDPR_" + n + "_No", noAt, st.panelButtonSize, screenText("no"), st.button,
                    answers[static_cast<size_t>(i)].second);
        gdpr.UIs.push_back(&screen);
    }

    // Screen 3: the two switches and the partner list.
    GameObject& third = kit::panelOf(*gdpr.UIs[2]);
    makeSwitch(third, "analyticsSwitch", f.text("switches.analytics"), f.vec2("switches.analyticsPosition"), f,
               gdpr.analyticsOn, gdpr.analyticsOff, [g] { g->analyticsSupportOnClick(); });
    makeSwitch(third, "advertisingSwitch", f.text("switches.advertising"), f.vec2("switches.advertisingPosition"), f,
               gdpr.advertisingOn, gdpr.advertisingOff, [g] { g->advertisingOnClick(); });
    kit::button(third, "partnersButton", f.vec2("partners.buttonPosition"), f.size("partners.buttonSize"),
                f.text("partners.button"), st.panelEdge, [g] { g->showPartnersList(); });

    std::string names;
    // Puts a line break between names only: A, B and C become three lines with no empty one at the
    // end. An empty list gives an empty text.
    for (const std::string& name : f.texts("partners.names")) names += (names.empty() ? "" : "\n") + name;
    // The list hangs on gdprUI beside the four screens, not inside the third one, so it has its
    // own panel.
    GameObject& list = kit::screen(gdprUI, "partnerList", f.text("partners.title"), "");
    kit::label(kit::panelOf(list), "partnerNames", messageAt, messageSize, names, st.normal, st.text);
    kit::button(kit::panelOf(list), "partnerListClose", noAt, st.panelButtonSize, f.text("partners.close"), st.button,
                [g] { g->hidePartnersList(); });
    gdpr.partnerList = &list;
    return gdpr;
}

GDPR_Warning& buildConsentWarning(GameObject& canvas) {
    const AssetFile& f = consentAsset();
    const Style& st = Style::get();
    const Vec2 size = f.vec2("warning.size");
    const Vec2 buttonSize = f.vec2("warning.buttonSize");

    GameObject& holder = kit::group(canvas, "consentWarning");
    GDPR_Warning& warning = holder.addComponent<GDPR_Warning>();
    Sprite& panel = kit::sprite(holder, "consentWarningPanel", f.vec2("warning.position"), size, st.panel);
    kit::label(panel.gameObject(), "consentWarningMessage", {0, size.y / 2 - 60}, {size.x - 40, 80},
               f.text("warning.message"), st.normal, st.accent, Label::Align::Center, true);
    GDPR_Warning* w = &warning;
    // Leaves 20 units below the button: with a panel 300 high and a button 60 high, the centre is
    // at -100 and the lower edge at -130, above the panel's edge at -150.
    kit::button(panel.gameObject(), "warningPanelButton", {0, -size.y / 2 + buttonSize.y / 2 + 20}, buttonSize,
                f.text("warning.button"), st.button, [w] { w->warningPanelButtonOnClick(); });
    // The component sits on the holder and gets the panel as a separate child, so switching the
    // panel off leaves the component's own object active.
    warning.warningPanel = &panel.gameObject();
    return warning;
}
