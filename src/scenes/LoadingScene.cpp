/*
 * Builds the loading scene's objects from the settings in loading.json: the long-lived holder with
 * its service controllers, the loading controller, and a canvas with the loading and consent
 * screens. The settings are read and checked before the first object is made, so a bad delay or an
 * empty picture list throws without leaving a half-built scene. The loading controller then
 * receives the timings and pointers to the holder, labels, pictures and both screens. The holder,
 * the pictures and the consent group start switched off.
 */
#include "scenes/LoadingScene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Sprite.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/ConsentScreens.hpp"
#include "scenes/SceneKit.hpp"
#include "services/ALMAXController.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "services/GameAnalyticsController.hpp"
#include "services/PibboAnalyticsController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "startup/NoDestroy.hpp"

namespace {

struct LoadingAssets {
    float loadingDelay, UIUpdateInterval, consentReportTimeout;
    std::string title, tagline;
    std::vector<std::string> icons;
    struct Place {
        Vec2 at, size;
    };
    Place titlePlace, taglinePlace, iconPlace, loadingLabelPlace, percentagePlace;
    Color background, iconColor;
    std::string appsFlyDevKey, appleAppID, androidAppID;

    static LoadingAssets read(const AssetFile& f) {
        LoadingAssets a;
        // Shared check for the three timings. A value of 0 passes for loadingDelay and
        // consentReportTimeout, but for UIUpdateInterval it throws an error that ends in "above
        // 0". A value of -0.5 is refused for all three.
        auto seconds = [&](const std::string& key, bool zeroAllowed) {
            const float v = f.real(key);
            // The finite test is needed for NaN, which compares false with everything and would
            // slip past both other conditions.
            if (!std::isfinite(v) || v < 0 || (!zeroAllowed && v == 0)) {
                throw AssetError("assets/" + f.name() + ": key '" + key + "': expected a number of seconds " +
                                 (zeroAllowed ? "of 0 or more" : "above 0"));
            }
            return v;
        };
        a.loadingDelay = seconds("timing.loadingDelay", true);
        a.UIUpdateInterval = seconds("timing.UIUpdateInterval", false);
        a.consentReportTimeout = seconds("timing.consentReportTimeout", true);
        a.title = f.text("texts.title");
        a.tagline = f.text("texts.tagline");
        a.icons = f.texts("icons");
        // Refused here because the scene makes one picture object per name, so an empty list would
        // leave the controller's loadingIcons empty.
        if (a.icons.empty()) throw AssetError("assets/" + f.name() + ": key 'icons': expected at least one picture name");
        const kit::Layout lay(f, "layout");
        // The layout entry and the scene object share a name, so renaming one of them means
        // changing the asset too.
        const auto place = [&lay](const std::string& name) { return Place{lay.at(name), lay.size(name)}; };
        a.titlePlace = place("titleLabel");
        a.taglinePlace = place("taglineLabel");
        a.iconPlace = place("loadingIcon");
        a.loadingLabelPlace = place("loadingLabel");
        a.percentagePlace = place("percentageLabel");
        a.background = f.color("colors.background");
        a.iconColor = f.color("colors.icon");
        a.appsFlyDevKey = f.text("longLivedHolder.appsFlyDevKey");
        a.appleAppID = f.text("longLivedHolder.appleAppID");
        a.androidAppID = f.text("longLivedHolder.androidAppID");
        return a;
    }
};

const LoadingAssets& assets() {
    return AssetLoader::current().view<LoadingAssets>("loading.json", LoadingAssets::read);
}

// The holder of what lives for the whole run. It stays switched off unless the
// loading controller finds no earlier holder alive; then it keeps itself.
GameObject& buildLongLivedHolder(Scene& scene, const LoadingAssets& a) {
    GameObject& holder = kit::object(scene, "LongLivedHolder");
    // Switched off before any component or child is attached, so the keys assigned below are in
    // place by the time the holder is switched on.
    holder.setActive(false);
    holder.addComponent<NoDestroy>();

    // Each service sits on its own child object, so the holder's active state governs all of them
    // together. A new service that must last for the whole run belongs under the holder too.
    auto& appsFlyer = kit::object(scene, "AppsFlyerController", &holder).addComponent<AppsFlyerController>();
    appsFlyer.appsFlyDevKey = a.appsFlyDevKey;
    appsFlyer.appleAppID = a.appleAppID;
    appsFlyer.androidAppID = a.androidAppID;
    // Receipts are checked against the store's licence key, a setting of the build.
    AppsFlyerController::storeLicenceKey = AssetLoader::current().file("store.json").text("licenceKey");
    kit::object(scene, "FBController", &holder).addComponent<FBController>();
    kit::object(scene, "GameAnalyticsController", &holder).addComponent<GameAnalyticsController>();
    kit::object(scene, "PibboAnalyticsController", &holder).addComponent<PibboAnalyticsController>();
    kit::object(scene, "ALMAXController", &holder).addComponent<ALMAXController>();
    return holder;
}

}  // namespace

void LoadingScene::build(Scene& scene) {
    const LoadingAssets& a = assets();
    const Style& st = Style::get();

    GameObject& holder = buildLongLivedHolder(scene, a);

    GameObject& controllers = kit::object(scene, "LoadingSceneController");
    auto& loading = controllers.addComponent<LoadingSceneController>();
    loading.loadingDelay = a.loadingDelay;
    loading.UIUpdateInterval = a.UIUpdateInterval;
    loading.consentReportTimeout = a.consentReportTimeout;
    // Without this link the controller could not switch the holder on, and the services under it
    // would stay off.
    loading.longLivedHolder = &holder;

    GameObject& canvas = kit::canvas(scene, "Canvas");
    kit::sprite(canvas, "Background", {0, 0}, Canvas::referenceSize(), a.background, Sprite::Shape::Rect);

    // ---- The loading screen
    GameObject& loadingUI = kit::group(canvas, "loadingUI");
    loading.loadingUI = &loadingUI;
    kit::label(loadingUI, "titleLabel", a.titlePlace.at, a.titlePlace.size, a.title, st.title, st.accent,
               Label::Align::Center, true);
    kit::label(loadingUI, "taglineLabel", a.taglinePlace.at, a.taglinePlace.size, a.tagline, st.normal, st.textDim);
    // All pictures share one position and size, so showing two at once would stack them. Each
    // starts switched off and is handed over in file order: three names give loadingIcon0 to
    // loadingIcon2, at indices 0 to 2 of the controller's list.
    for (size_t i = 0; i < a.icons.size(); ++i) {
        Sprite& icon = kit::sprite(loadingUI, "loadingIcon" + std::to_string(i), a.iconPlace.at, a.iconPlace.size,
                                   a.iconColor, Sprite::Shape::Circle);
        icon.image = a.icons[i];
        // The picture is decoration and should not catch touches.
        icon.raycastTarget = false;
        icon.gameObject().setActive(false);
        loading.loadingIcons.push_back(&icon.gameObject());
    }
    // Left alignment keeps the word's start in place when text is added after its trailing space.
    loading.loadingLabel = &kit::label(loadingUI, "loadingLabel", a.loadingLabelPlace.at, a.loadingLabelPlace.size,
                                       "Loading ", st.large, st.text, Label::Align::Left, true);
    loading.percentageLabel = &kit::label(loadingUI, "percentageLabel", a.percentagePlace.at, a.percentagePlace.size,
                                          "0%", st.normal, st.textDim);

    // ---- The consent screens, shown only while the consent flow runs
    GameObject& consentUI = kit::group(canvas, "GDPR_UI");
    buildConsentScreens(consentUI);
    // Switching off the group hides every consent screen in it, whatever state each has itself.
    // The controller gets the group, so it can show them with one call.
    consentUI.setActive(false);
    loading.GDPR_UI = &consentUI;
}
