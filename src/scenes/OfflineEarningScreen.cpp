#include "scenes/OfflineEarningScreen.hpp"

#include <string>

#include "economy/OfflineController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"

namespace {

const AssetFile& offlineAsset() {
    return AssetLoader::current().file("offline.json");
}

float positive(const AssetFile& f, const std::string& key) {
    const float v = f.real(key);
    if (!(v > 0)) throw AssetError("assets/" + f.name() + ": key '" + key + "': expected a positive number of seconds");
    return v;
}

}  // namespace

OfflineController& buildOfflineEarningScreen(GameObject& canvas, GameObject& controllers,
                                             std::function<void()> watchVideo) {
    const AssetFile& f = offlineAsset();
    const Style& st = Style::get();
    auto at = [&f](const std::string& key) { return f.vec2("layout." + key); };
    auto text = [&f](const std::string& key) { return f.text("texts." + key); };

    auto& offline = controllers.addComponent<OfflineController>();
    offline.updateInterval = positive(f, "controller.updateInterval");
    offline.countDownLength = positive(f, "controller.countDownLength");
    offline.serverTimeSaveInterval = positive(f, "controller.serverTimeSaveInterval");

    GameObject& screen = kit::group(canvas, "offlineEarningUI");
    kit::sprite(screen, "offlineEarningUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    Sprite& panelLook = kit::sprite(screen, "offlineEarningUIPanel", {0, 0}, at("panelSize"), st.panel);
    GameObject& panel = panelLook.gameObject();

    kit::label(panel, "offlineEarningTitle", at("title"), {900, 110}, text("title"), st.large, st.accent,
               Label::Align::Center, true);
    kit::label(panel, "awayCaption", at("awayCaption"), {860, 60}, text("awayCaption"), st.small, st.textDim);
    offline.awayTimeLabel = &kit::label(panel, "awayTimeLabel", at("awayTimeLabel"), {860, 90}, "", st.large, st.text,
                                        Label::Align::Center, true);
    kit::label(panel, "cashCaption", at("cashCaption"), {860, 60}, text("cashCaption"), st.small, st.textDim);
    offline.offlineEarningLabel = &kit::label(panel, "offlineEarningLabel", at("offlineEarningLabel"), {860, 120}, "$0",
                                              st.title, st.good, Label::Align::Center, true);
    kit::label(panel, "fuelCaption", at("fuelCaption"), {860, 60}, text("fuelCaption"), st.small, st.textDim);
    offline.fuelEarningLabel = &kit::label(panel, "fuelEarningLabel", at("fuelEarningLabel"), {860, 80}, "", st.normal,
                                           st.text, Label::Align::Center, true);

    const Vec2 adSize = at("watchAdSize");
    Button& watch = kit::button(panel, "offlineEarningWatchAdOnClick", at("watchAd"), adSize, "", st.buttonVideo,
                                [watchVideo = std::move(watchVideo)] {
                                    if (watchVideo) watchVideo();
                                });
    kit::label(watch.gameObject(), "offlineWatchAdHint", {0, adSize.y * 0.25f}, {adSize.x, adSize.y / 2},
               text("watchAdHint"), st.small, st.textDim);
    kit::label(watch.gameObject(), "offlineWatchAdCaption", {0, -adSize.y * 0.15f}, {adSize.x, adSize.y / 2},
               text("watchAd"), st.normal, st.text, Label::Align::Center, true);
    kit::button(panel, "collectOnClick", at("collect"), st.panelButtonSize, text("collect"), st.buttonGood,
                [&offline] { offline.collectOnClick(); });

    screen.setActive(false);
    offline.offlineEarningUI = &screen;
    return offline;
}
