/*
 * Builds the panel that tells a returning player what was earned while away and ties it to a new
 * OfflineController. Timings, texts and layout come from one asset file. The controller gets
 * pointers to the screen and to the three labels whose text varies, while the captions stay fixed.
 * The two buttons take different paths: one runs the caller's video callback, the other calls the
 * controller directly.
 */
#include "scenes/OfflineEarningScreen.hpp"

#include <string>

#include "economy/OfflineController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"

namespace {

const AssetFile& offlineAsset() {
    return AssetLoader::current().file("offline.json");
}

}  // namespace

OfflineController& buildOfflineEarningScreen(GameObject& canvas, GameObject& controllers,
                                             std::function<void()> watchVideo) {
    const AssetFile& f = offlineAsset();
    const Style& st = Style::get();
    const kit::Layout lay(f, "layout");
    auto text = [&f](const std::string& key) { return f.text("texts." + key); };

    auto& offline = controllers.addComponent<OfflineController>();
    offline.updateInterval = f.positive("controller.updateInterval");
    offline.countDownLength = f.positive("controller.countDownLength");
    offline.serverTimeSaveInterval = f.positive("controller.serverTimeSaveInterval");

    GameObject& screen = kit::group(canvas, "offlineEarningUI");
    // The shade covers the whole canvas and catches touches, so a tap beside the panel does not
    // reach what lies beneath.
    kit::sprite(screen, "offlineEarningUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect)
        .raycastTarget = true;
    Sprite& panelLook =
        kit::sprite(screen, "offlineEarningUIPanel", {0, 0}, lay.size("offlineEarningUIPanel"), st.panel);
    GameObject& panel = panelLook.gameObject();

    kit::label(panel, "offlineEarningTitle", lay, text("title"), st.large, st.accent, Label::Align::Center, true);
    kit::label(panel, "awayCaption", lay, text("awayCaption"), st.small, st.textDim);
    offline.awayTimeLabel = &kit::label(panel, "awayTimeLabel", lay, "", st.large, st.text, Label::Align::Center, true);
    kit::label(panel, "cashCaption", lay, text("cashCaption"), st.small, st.textDim);
    offline.offlineEarningLabel =
        &kit::label(panel, "offlineEarningLabel", lay, "$0", st.title, st.good, Label::Align::Center, true);
    kit::label(panel, "fuelCaption", lay, text("fuelCaption"), st.small, st.textDim);
    offline.fuelEarningLabel =
        &kit::label(panel, "fuelEarningLabel", lay, "", st.normal, st.text, Label::Align::Center, true);

    // The button's own text is left empty because two labels are laid over it, placed from its
    // height. At a height of 100 they sit at offsets 25 and -15, each 50 tall, so their boxes
    // overlap by 10.
    const Vec2 adSize = lay.size("offlineEarningWatchAdOnClick");
    Button& watch = kit::button(panel, "offlineEarningWatchAdOnClick", lay, "", st.buttonVideo,
                                [watchVideo = std::move(watchVideo)] {
                                    // Calling an empty std::function throws, so a scene that
                                    // passes no callback gets a button that does nothing.
                                    if (watchVideo) watchVideo();
                                });
    kit::label(watch.gameObject(), "offlineWatchAdHint", {0, adSize.y * 0.25f}, {adSize.x, adSize.y / 2},
               text("watchAdHint"), st.small, st.textDim);
    kit::label(watch.gameObject(), "offlineWatchAdCaption", {0, -adSize.y * 0.15f}, {adSize.x, adSize.y / 2},
               text("watchAd"), st.normal, st.text, Label::Align::Center, true);
    // The handler holds a reference to the controller, which must therefore live as long as this
    // button can be pressed.
    kit::button(panel, "collectOnClick", lay.at("collectOnClick"), st.panelButtonSize, text("collect"), st.buttonGood,
                [&offline] { offline.collectOnClick(); });

    screen.setActive(false);
    offline.offlineEarningUI = &screen;
    return offline;
}
