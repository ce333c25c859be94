/*
 * Builds the refill, new-rocket and rocket overview screens and the sets of rocket pictures from
 * rockets.json, and hands their objects to the controllers that work with them.
 * earth::buildRocketScreens is the way in: it reads the picture scale once, checks it against the
 * rocket names and then runs one builder per part. rocketPictures makes a picture for each level,
 * all inactive, and serves the level-up, boosted-distance and overview screens as well as
 * addRocketPictures. The level-up and boosted-distance controllers are looked up, not created, so
 * they have to be on the controllers object beforehand. Bad values in the asset throw an
 * AssetError while the screens are being built.
 */
#include <string>
#include <vector>

#include "launch/FloatingTextManager.hpp"
#include "launch/SiloController.hpp"
#include "launch/UIController_BoostResult.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_NewRocketDisplay.hpp"
#include "launch/UIController_NoFuel.hpp"
#include "launch/UIController_Rockets.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "ui/Bar.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

// Asks whichever loader is current at the time of the call. No reference is kept between builds,
// so each builder fetches its own.
const AssetFile& rocketsAsset() {
    return AssetLoader::current().file("rockets.json");
}

// Throws without exception, and [[noreturn]] tells the compiler so, which lets the checks below
// use it as a plain statement. The key goes into the message as given, so callers pass the full
// path inside the file.
[[noreturn]] void badAsset(const std::string& key, const std::string& expected) {
    throw AssetError("assets/rockets.json: key '" + key + "': expected " + expected);
}

// How the rocket pictures on the screens grow with the level.
struct PictureScale {
    // fromAsset overwrites all of these defaults with values from the file. at() relies on count
    // being at least 1.
    int count = 30;
    float smallScale = 1, largeScale = 1;
    float discAlpha = 1, boosterX = 0, boosterY = 0, boosterSize = 1, stageStretch = 0;  // read from the file

    // Reads all the values first and checks them afterwards, so no scale leaves here with a number
    // out of range. Conditions in the form !(x > 0) also reject a NaN, which x <= 0 would let
    // through.
    static PictureScale fromAsset(const AssetFile& f) {
        PictureScale p;
        p.count = f.integer("models.count");
        p.smallScale = f.real("models.smallScale");
        p.largeScale = f.real("models.largeScale");
        p.discAlpha = f.real("models.picture.discAlpha");
        p.boosterX = f.real("models.picture.boosterX");
        p.boosterY = f.real("models.picture.boosterY");
        p.boosterSize = f.real("models.picture.boosterSize");
        p.stageStretch = f.real("models.picture.stageStretch");
        if (!(p.discAlpha >= 0 && p.discAlpha <= 1)) badAsset("models.picture.discAlpha", "an opacity from 0 to 1");
        if (!(p.boosterSize > 0)) badAsset("models.picture.boosterSize", "a share above 0");
        // The share is added to the height for each stage after the first: with 0.1, a three-stage
        // rocket is drawn at 1 + 0.1 * 2 = 1.2 times its height, and 0 leaves the pictures
        // unstretched. A negative share could flatten or flip a rocket with many stages.
        if (!(p.stageStretch >= 0)) badAsset("models.picture.stageStretch", "a share of 0 or more");
        // At least 1 keeps the divisor in at() from going below zero. The upper limit bounds the
        // work, since each place that shows rockets gets a full set of pictures.
        if (p.count < 1 || p.count > 1000) badAsset("models.count", "a count from 1 to 1000");
        if (!(p.smallScale > 0 && p.largeScale > 0)) badAsset("models", "positive smallScale and largeScale");
        return p;
    }

    // Blends in a straight line from smallScale at level 1 to largeScale at level count. With
    // count 30 and scales 0.5 and 1, level 1 gives 0.5, level 15 gives 0.5 + 0.5 * 14 / 29, about
    // 0.74, and level 30 gives 1. Levels outside 1 to count are not clamped and run on along the
    // same line.
    float at(int level) const {
        // A single level would otherwise divide 0 by 0 and give a NaN size.
        if (count == 1) return largeScale;
        const float t = static_cast<float>(level - 1) / static_cast<float>(count - 1);
        return smallScale + (largeScale - smallScale) * t;
    }
};

// Takes the colour by value, so the look it came from keeps its own opacity.
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// The rocket of one level as a screen picture, inactive: a disc in the rocket's
// accent colour, the rocket in its body colour, side boosters on the bigger ones.
// Its object is named "Rocket_Level_" + level.
GameObject& rocketPicture(GameObject& parent, int level, Vec2 area, const PictureScale& scale) {
    const VisualRocket::Look look = VisualRocket::modelForLevel(level);
    const float s = scale.at(level);
    const std::string name = "Rocket_Level_" + std::to_string(level);
    GameObject& picture = kit::group(parent, name);

    // The picture is a square fitted to the shorter side of the area: 300 x 200 at scale 0.5 gives
    // a side of 100. The booster offsets and size are shares of this side, so they grow with the
    // rocket.
    const float side = std::min(area.x, area.y) * s;
    Sprite& disc = kit::sprite(picture, name + "Disc", {0, 0}, {side, side}, withAlpha(look.nose, scale.discAlpha),
                               Sprite::Shape::Circle);
    // No piece of the picture takes raycasts, so a rocket drawn over a button does not swallow the
    // press.
    disc.raycastTarget = false;
    if (look.boosters > 0) {
        // One offset serves both sides: boosterX 0.3 on a side of 100 puts the boosters at x -30
        // and 30, at the same height.
        for (float x : {-scale.boosterX, scale.boosterX}) {
            Sprite& booster =
                kit::sprite(picture, name + "Booster", {x * side, scale.boosterY * side},
                            {side * scale.boosterSize, side * scale.boosterSize}, look.stripe, Sprite::Shape::Rect);
            booster.image = "rocket";
            booster.raycastTarget = false;
        }
    }
    Sprite& body = kit::sprite(picture, name + "Body", {0, 0}, {side, side}, look.body, Sprite::Shape::Rect);
    body.image = "rocket";
    body.raycastTarget = false;
    // More stages read as a taller rocket.
    picture.transform().localScale = Vec3{1, 1 + scale.stageStretch * static_cast<float>(look.stages - 1), 1};
    picture.setActive(false);
    return picture;
}

// Returns the pictures in level order as plain pointers that own nothing. Callers that need only
// the children under parent can drop the result.
std::vector<GameObject*> rocketPictures(GameObject& parent, Vec2 area, const PictureScale& scale) {
    std::vector<GameObject*> out;
    for (int level = 1; level <= scale.count; ++level) out.push_back(&rocketPicture(parent, level, area, scale));
    return out;
}

// Fills the two places where rockets appear on screens built elsewhere. Both use
// endStageRockets.size, so a level looks the same size on each.
void buildRocketPictures(EarthParts& parts, const PictureScale& scale) {
    const AssetFile& f = rocketsAsset();
    UIController& ui = parts.ui;

    // The rocket of the next level above the level-up screen: element i is level i + 1.
    GameObject& shown = kit::group(parts.canvas, "UIRockets", f.vec2("endStageRockets.position"));
    // Hiding works on two levels: this switch covers the whole group, while each picture in it has
    // its own. Showing a rocket takes both.
    shown.setActive(false);
    ui.UIRockets = &shown;
    std::vector<GameObject*> endStage = rocketPictures(shown, f.vec2("endStageRockets.size"), scale);
    // Without a level-up controller the pictures still exist under UIRockets, but nobody receives
    // the list.
    if (auto* levelUp = parts.controllers.getComponent<UIController_LevelUp>()) levelUp->endStageRockets = endStage;

    // The boosted-distance screen's rocket.
    if (auto* boost = parts.controllers.getComponent<UIController_BoostResult>()) {
        // The returned list is not needed here, because the pictures can be reached as children of
        // rocketsParent by their level names.
        if (boost->rocketsParent) rocketPictures(*boost->rocketsParent, f.vec2("endStageRockets.size"), scale);
    }
}

// Gives the display its text manager and the list of texts to float up. The styles are loaded
// first, then the texts, each of which names a style by its key.
void buildFloatingTexts(EarthParts& parts, UIController_NewRocketDisplay& display) {
    const AssetFile& f = rocketsAsset();

    GameObject& holder = kit::object(parts.scene, "FloatingTexts");
    auto& manager = holder.addComponent<FloatingTextManager>();
    // Reads one style from the dotted path given in key. The default style and the named ones both
    // pass through here, so the check on font size and lifetime holds for all of them.
    auto style = [&f](const std::string& key) {
        FloatingTextManager::Style s;
        s.color = f.color(key + ".color");
        s.fontSize = f.real(key + ".fontSize");
        s.riseSpeed = f.real(key + ".riseSpeed");
        s.lifetime = f.real(key + ".lifetime");
        if (!(s.fontSize > 0 && s.lifetime > 0)) badAsset(key, "a positive fontSize and lifetime");
        return s;
    };
    const nlohmann::json& styles = f.raw("floatingTextStyles");
    // The default style is compulsory because it fills defaultStyle, which is separate from the
    // map of named styles.
    if (!styles.is_object() || !styles.contains("default")) badAsset("floatingTextStyles", "an object with a 'default' style");
    for (auto it = styles.begin(); it != styles.end(); ++it) {
        const FloatingTextManager::Style s = style("floatingTextStyles." + it.key());
        // "default" goes into its own field and not into the map, so looking up "default" in
        // manager.styles finds nothing.
        if (it.key() == "default") manager.defaultStyle = s;
        else manager.styles[it.key()] = s;
    }
    // Awakened by the presentation when the scene starts.
    holder.setActive(false);
    display.textManager = &manager;

    const nlohmann::json& texts = f.raw("newRocket.floatingTexts");
    if (!texts.is_array()) badAsset("newRocket.floatingTexts", "a list of texts");
    for (size_t i = 0; i < texts.size(); ++i) {
        const nlohmann::json& t = texts[i];
        const std::string where = "newRocket.floatingTexts[" + std::to_string(i) + "]";
        // The contains() tests must come before the indexing: t is const, and operator[] on a
        // const json object with a missing key is undefined behaviour. The whole entry is checked
        // before anything is stored, and a bad one throws with its index, such as
        // newRocket.floatingTexts[2].
        if (!t.is_object() || !t.contains("delay") || !t["delay"].is_number() || !(t["delay"].get<double>() > 0) ||
            !t.contains("yOffset") || !t["yOffset"].is_number() || !t.contains("text") || !t["text"].is_string() ||
            !t.contains("key") || !t["key"].is_string()) {
            badAsset(where, "{\"delay\": seconds above 0, \"yOffset\": number, \"text\": text, \"key\": style}");
        }
        // The four lists run in parallel: index i in each belongs to the same text. Anything added
        // to one has to be added to the others.
        display.delays.push_back(t["delay"].get<float>());
        display.yOffset.push_back(t["yOffset"].get<float>());
        display.text.push_back(t["text"].get<std::string>());
        display.key.push_back(t["key"].get<std::string>());
    }
}

// Adds the display controller and builds the banner it writes to. The floating texts are attached
// to the same controller before the panel is made.
void buildNewRocket(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = rocketsAsset();
    UIController& ui = parts.ui;
    const kit::Layout lay(f, "newRocket.layout");

    auto& display = parts.controllers.addComponent<UIController_NewRocketDisplay>();
    display.vibrationMilliseconds = f.integer("newRocket.vibration.milliseconds");
    display.vibrationAmplitude = f.integer("newRocket.vibration.amplitude");
    buildFloatingTexts(parts, display);

    // A banner and a button only: the new rocket itself stands on the base behind it.
    GameObject& newRocket = kit::group(parts.canvas, "newRocketUI");
    auto& panel = newRocket.addComponent<PanelOpenClose>();
    GameObject& contents = kit::group(newRocket, "newRocketContents");
    Sprite& banner = kit::sprite(contents, "newRocketBanner", lay.at("banner"), lay.size("banner"), st.panel);
    kit::label(banner.gameObject(), "newRocketTitle", lay.at("title"), lay.size("title"), f.text("newRocket.title"),
               st.title, st.accent, Label::Align::Center, true);
    // Starts blank, and the display keeps the pointer so that the name can be filled in at run
    // time.
    display.rocketName = &kit::label(banner.gameObject(), "rocketName", lay.at("rocketName"), lay.size("rocketName"),
                                     "", st.large, st.text, Label::Align::Center, true);
    // The handler holds a reference to the UI controller, so that controller has to live as long
    // as the button.
    kit::button(contents, "closeNewRocketUI", lay.at("button"), lay.size("button"), f.text("newRocket.button"),
                st.buttonGood, [&ui] { ui.closeNewRocketUI(); });
    contents.setActive(false);  // shown by the panel while it is open
    panel.allContents = &contents;
    panel.hideScale = Vec3{0, 0, 1};
    newRocket.setActive(false);
    // The controller receives the PanelOpenClose component here, not the bare object as with
    // refillUI, so opening and closing go through the panel.
    ui.newRocketUI = &panel;
}

// Builds the overview in four separate parts under one root. The root stays active and the parts
// start hidden, so the controller shows the screen by switching on the parts.
void buildOverview(EarthParts& parts, const PictureScale& scale) {
    const Style& st = Style::get();
    const AssetFile& f = rocketsAsset();
    UIController& ui = parts.ui;
    const kit::Layout lay(f, "overview.layout");

    auto& overview = parts.controllers.addComponent<UIController_Rockets>();
    GameObject& root = kit::group(parts.canvas, "rocketsUI");
    auto part = [&root](const std::string& name) {
        GameObject& p = kit::group(root, name);
        p.setActive(false);
        return &p;
    };
    overview.rocketUI_1 = part("rocketUI_1");  // the shade
    overview.rocketUI_2 = part("rocketUI_2");  // the panel
    overview.rocketUI_3 = part("rocketUI_3");  // the three rockets
    overview.rocketUI_4 = part("rocketUI_4");  // name, figures and the way back

    // The shade spans the whole reference canvas and takes raycasts, so presses beside the panel
    // stop here and do not reach what lies beneath.
    kit::sprite(*overview.rocketUI_1, "rocketsUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    kit::sprite(*overview.rocketUI_2, "rocketsUIPanel", {0, 0}, lay.pair("panelSize"), st.panel);
    kit::label(*overview.rocketUI_2, "rocketsUITitle", lay.at("title"), lay.size("title"), f.text("overview.title"),
               st.title, st.accent, Label::Align::Center, true);

    // The columns hang on this group, so moving "rockets" in the layout shifts all three together.
    GameObject& rockets = kit::group(*overview.rocketUI_3, "rocketsUIRockets", lay.at("rockets"));
    const float captionY = lay.number("captionOffset");
    const Vec2 captionSize = lay.size("caption");
    // Puts the caption on the column and the pictures in a child group of their own. The parent
    // handed to the controller therefore holds nothing but pictures, in level order. Each column
    // gets a full set, so a count of 30 makes 90 pictures for this screen.
    auto rocketColumn = [&](const std::string& name, const std::string& key, const std::string& caption) {
        GameObject& column = kit::group(rockets, name + "Column", lay.at(key));
        kit::label(column, name + "Caption", {0, captionY}, captionSize, caption, st.small, st.textDim);
        GameObject& parent = kit::group(column, name);
        rocketPictures(parent, lay.size(key), scale);
        return &parent;
    };
    overview.prevRocketParent = rocketColumn("prevRocketParent", "previousRocket", f.text("overview.previousCaption"));
    overview.currentRocketParent =
        rocketColumn("currentRocketParent", "currentRocket", f.text("overview.currentCaption"));
    overview.nextRocketParent = rocketColumn("nextRocketParent", "nextRocket", f.text("overview.nextCaption"));

    GameObject& info = *overview.rocketUI_4;
    overview.rocketName = &kit::label(info, "rocketName", lay.at("rocketName"), lay.size("rocketName"), "", st.large,
                                      st.text, Label::Align::Center, true);
    overview.fuelTankValue =
        &kit::label(info, "fuelTankValue", lay.at("fuelTankValue"), lay.size("fuelTankValue"), "", st.normal, st.text);
    overview.speedValue =
        &kit::label(info, "speedValue", lay.at("speedValue"), lay.size("speedValue"), "", st.normal, st.text);
    kit::button(info, "showInGameUI", lay.at("closeButton"), st.panelButtonSize, f.text("overview.closeButton"),
                st.button, [&ui] { ui.showInGameUI(); });
}

// Builds the screen for an empty tank and adds the controller that fills in its figures. The
// labels with empty text are kept in noFuel's fields to be written later, while the captions keep
// their text from the file and are not stored.
void buildRefill(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = rocketsAsset();
    UIController& ui = parts.ui;
    const kit::Layout lay(f, "refill.layout");

    GameObject& refill = kit::group(parts.canvas, "refillUI");
    kit::sprite(refill, "refillUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(refill, "refillUIPanel", {0, 0}, lay.pair("panelSize"), st.panel).gameObject();
    refill.setActive(false);
    // ui.refillUI and noFuel.noFuelUI below point to the same object, so both controllers switch
    // the same screen.
    ui.refillUI = &refill;

    auto& noFuel = parts.controllers.addComponent<UIController_NoFuel>();
    noFuel.noFuelUI = &refill;
    noFuel.siloController = &parts.silo;

    // No position or size is passed on: kit::label has only the name and the layout to place the
    // text by. Renaming one of these labels means renaming its layout entry too.
    auto label = [&](const std::string& name, const std::string& text, float font, Color color,
                     Label::Align align = Label::Align::Center, bool bold = false) -> Label& {
        return kit::label(panel, name, lay, text, font, color, align, bold);
    };
    label("refillUITitle", f.text("refill.title"), st.title, st.bad, Label::Align::Center, true);
    noFuel.launchFuelRequiredLabel = &label("launchFuelRequiredLabel", "", st.normal, st.text);
    label("reserveCaption", f.text("refill.reserveCaption"), st.small, st.textDim);
    noFuel.fuelReserveValue = &label("fuelReserveValue", "", st.large, st.accent, Label::Align::Center, true);
    noFuel.refillBar = &kit::bar(panel, "refillBar", lay.at("refillBar"), lay.size("refillBar"), st.barSilo);
    label("rocketRefillCaption", f.text("refill.rocketRefillCaption"), st.small, st.textDim);
    noFuel.rocketRefillTimeLabel = &label("rocketRefillTimeLabel", "", st.large, st.text, Label::Align::Center, true);
    label("tankRefillCaption", f.text("refill.tankRefillCaption"), st.small, st.textDim);
    noFuel.tankRefillTimeLabel = &label("tankRefillTimeLabel", "", st.large, st.text, Label::Align::Center, true);
    noFuel.RVSavedTimeLabel_Short = &label("RVSavedTimeLabel_Short", "", st.normal, st.text);

    const Vec2 videoSize = lay.size("videoButton");
    // Made with an empty caption because the button carries two texts of its own, added below as
    // children.
    Button& video = kit::button(panel, "noFuelWatchAdOnClick", lay.at("videoButton"), videoSize, "", st.buttonVideo,
                                [&ui] { ui.noFuelWatchAdOnClick(); });
    // The offsets are shares of the button's height. On a button 100 high the caption is centred
    // at y 18 and the saved time at y -22, each in a box 50 high, so they read as two lines.
    kit::label(video.gameObject(), "noFuelWatchAdCaption", {0, videoSize.y * 0.18f}, {videoSize.x, videoSize.y / 2},
               f.text("refill.videoButton"), st.normal, st.text, Label::Align::Center, true);
    noFuel.RVSavedTimeLabel = &kit::label(video.gameObject(), "RVSavedTimeLabel", {0, -videoSize.y * 0.22f},
                                          {videoSize.x, videoSize.y / 2}, "", st.small, st.textDim);
    kit::button(panel, "closeRefillUI", lay.at("closeButton"), st.panelButtonSize, f.text("refill.closeButton"),
                st.button, [&ui] { ui.closeRefillUI(); });
}

}  // namespace

// Reads the scale itself, so other screens can call it before or after buildRocketScreens. The
// match between the count and the rocket names is not checked on this path.
void earth::addRocketPictures(GameObject& parent, Vec2 area) {
    rocketPictures(parent, area, PictureScale::fromAsset(rocketsAsset()));
}

void earth::buildRocketScreens(EarthParts& parts) {
    const AssetFile& f = rocketsAsset();
    const PictureScale scale = PictureScale::fromAsset(f);
    // Each level needs both a name and a picture, so the two counts have to agree before any
    // object is made. The cast cannot wrap, as fromAsset has already refused counts below 1.
    if (static_cast<size_t>(scale.count) != f.texts("rocketNames").size()) {
        badAsset("models.count", "as many rocket pictures as rocketNames");
    }

    // None of these four uses what another one made. buildRocketPictures is the one that looks for
    // controllers added outside this function.
    buildRefill(parts);
    buildNewRocket(parts);
    buildRocketPictures(parts, scale);
    buildOverview(parts, scale);
}
