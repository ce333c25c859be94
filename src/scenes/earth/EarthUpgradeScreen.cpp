/*
 * Builds the upgrade screen from upgrades.json: a header, a travel bar with five destinations, a
 * confirmation panel, totals and colony incomes, three upgrade rows and a row for the launch base.
 * Everything hangs under one group that starts inactive. UIController_Upgrade receives pointers to
 * the labels, bars, buttons and icons that change, and labels for live values start blank or with
 * a placeholder text. Clicks go the other way, from the buttons to the controller's handlers.
 * Tables and lists are checked for length, order or colour format before they are used, and an
 * AssetError ends the build.
 */
#include <string>
#include <vector>

#include "decoration/SelfDestruct.hpp"
#include "launch/CameraLerp.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/VisualMask.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "state/ColonyTable.hpp"
#include "ui/Bar.hpp"
#include "ui/NoMoneyChangeColour.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

namespace {

// Asks the current loader on each call and keeps nothing, so helpers such as priceButton can reach
// the file without having it passed in.
const AssetFile& upgradesFile() {
    return AssetLoader::current().file("upgrades.json");
}

std::vector<Color> colors(const AssetFile& file, const std::string& key) {
    std::vector<Color> out;
    for (const std::string& text : file.texts(key)) {
        auto c = Color::fromHex(text);
        // The '#' is checked separately from the parsing, so "ff8800" is refused whether or not
        // fromHex accepts it. An empty list passes and gives an empty result, so callers check the
        // number of colours themselves.
        if (!c || text.empty() || text[0] != '#') {
            throw AssetError("assets/" + file.name() + ": key '" + key + "': expected colours \"#rrggbb\" or " +
                             "\"#rrggbbaa\", got \"" + text + "\"");
        }
        out.push_back(*c);
    }
    return out;
}

// The tier tables: parallel, non-empty, requirements ascending.
void readSkills(const AssetFile& file, UIController_Upgrade& screen) {
    // The lists are written straight into the controller and checked afterwards, so a throw leaves
    // it holding the rejected values. Entry i of the three lists describes one tier, which is why
    // their lengths must agree.
    screen.skillRequirements = file.integers("skills.skillRequirements");
    screen.skillNames = file.texts("skills.skillNames");
    screen.skillColors = colors(file, "skills.skillColors");
    const size_t n = screen.skillRequirements.size();
    if (n == 0 || screen.skillNames.size() != n || screen.skillColors.size() != n) {
        throw AssetError("assets/" + file.name() +
                         ": key 'skills': expected skillRequirements, skillNames and skillColors of one length, "
                         "at least one tier");
    }
    for (size_t i = 1; i < n; ++i) {
        // Equal neighbours are refused as well as falling ones: 0, 10, 25 passes, while 0, 10, 10
        // throws at i = 2. The loop starts at 1 because the first tier has nothing before it, so a
        // single tier passes.
        if (screen.skillRequirements[i] <= screen.skillRequirements[i - 1]) {
            throw AssetError("assets/" + file.name() + ": key 'skills.skillRequirements': expected ascending counts");
        }
    }
}

// A bar whose track clips its sliding fill.
Bar& meter(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color fill) {
    Bar& bar = kit::bar(parent, name, at, size, fill);
    // The mask goes on the bar's own object, and just when none is there yet, so a bar never ends
    // up with a second one from here.
    if (bar.gameObject().getComponent<VisualMask>() == nullptr) bar.gameObject().addComponent<VisualMask>();
    return bar;
}

// `blocks` decides whether the sprite takes clicks. The large header, travel and sheet panels take
// them; the dots, planets, badges and row backgrounds let them pass.
Sprite& backdrop(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, bool blocks) {
    Sprite& s = kit::sprite(parent, name, at, size, color);
    s.raycastTarget = blocks;
    return s;
}

// A buy button whose caption is a price label with its own name.
struct PriceButton {
    // Pointers into the scene, bundled so that a caller can give the button, its price label and
    // its colour switch to different controller fields.
    Button* button;
    Label* price;
    NoMoneyChangeColour* colour;
};

PriceButton priceButton(GameObject& parent, const std::string& name, const std::string& labelName, Vec2 at, Vec2 size,
                        std::function<void()> onClick) {
    const Style& st = Style::get();
    // The button gets an empty caption because the price is a label of its own, with its own
    // object name, that the controller can rewrite.
    Button& b = kit::button(parent, name, at, size, "", st.buttonGood, std::move(onClick));
    Label& price =
        kit::label(b.gameObject(), labelName, {0, 0}, size, "", st.normal, st.text, Label::Align::Center, true);
    auto& colour = b.gameObject().addComponent<NoMoneyChangeColour>();
    colour.gotMoneyColour = st.buttonGood;
    colour.noMoneyColour = st.buttonDisabled;
    const kit::Layout markAt(upgradesFile(), "layout.rows.noMoneyMark");
    // The mark's place is measured from the button's lower edge and its width from the button's
    // sides. On a button of 200 by 80, with a lift of 12 and a margin of 6, it sits at y = -40 +
    // 12 = -28 and is 200 - 12 = 188 wide.
    Label& mark =
        kit::label(b.gameObject(), name + "NoMoney", {0, -size.y / 2 + markAt.number("lift")},
                   {size.x - 2 * markAt.number("margin"), markAt.number("height")},
                   upgradesFile().text("texts.noMoney"), st.small * 0.75f, st.text, Label::Align::Center, true);
    colour.noMoneyMark = &mark.gameObject();
    return {&b, &price, &colour};
}

}  // namespace

void earth::buildUpgradeScreen(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& file = upgradesFile();
    Scene& scene = parts.scene;
    UIController& ui = parts.ui;
    GameObject& canvas = parts.canvas;
    auto text = [&](const std::string& key) { return file.text("texts." + key); };
    const kit::Layout lay(file, "layout");

    auto& screen = parts.controllers.addComponent<UIController_Upgrade>();
    // Handlers stored in the buttons copy this pointer. The `text` lambda above captures this
    // function's locals by reference, so it may be used during the build but must not be stored in
    // a callback.
    UIController_Upgrade* s = &screen;
    // Runs before the first screen object is made, so a bad tier table leaves no partly built
    // screen on the canvas.
    readSkills(file, screen);
    screen.totalUgradesAvailable = file.real("totalUgradesAvailable");
    // The negated comparison refuses NaN as well as zero and negative counts.
    if (!(screen.totalUgradesAvailable > 0)) {
        throw AssetError("assets/" + file.name() + ": key 'totalUgradesAvailable': expected a count above 0");
    }
    screen.uCCCDelay = file.real("confirmation.uCCCDelay");

    GameObject& upgradeUI = kit::group(canvas, "upgradeUI");
    upgradeUI.setActive(false);
    // Two controllers keep the same object, so either can show or hide the screen, and both
    // pointers must change together if the root is replaced.
    screen.upgradeUI = &upgradeUI;
    ui.upgradeUI = &upgradeUI;

    // ---- Header: back, cash, daily income
    backdrop(upgradeUI, "upgradeHeader", file.vec2("layout.header.center"), file.vec2("layout.header.size"), st.panel,
             true);
    kit::button(upgradeUI, "backToLaunchOnClick", file.vec2("layout.backButton.position"),
                file.vec2("layout.backButton.size"), text("back"), st.button, [s] { s->backToLaunchOnClick(); });
    screen.upgradeCash =
        &kit::label(upgradeUI, "upgradeCash", lay, "", st.large, st.accent, Label::Align::Center, true);
    kit::label(upgradeUI, "dailyIncomeCaption", lay, text("dailyIncomeCaption"), st.small, st.textDim);
    screen.totalDailyIncomeLabel =
        &kit::label(upgradeUI, "totalDailyIncomeLabel", lay, "", st.normal, st.good, Label::Align::Center, true);

    // ---- Travel: the five destinations along one bar
    {
        const std::string t = "layout.travel.";
        const kit::Layout travel = lay.in("travel");
        backdrop(upgradeUI, "travelPanel", file.vec2(t + "center"), file.vec2(t + "size"), st.panel, true);
        const Vec2 barSize = file.vec2(t + "barSize");
        const float barY = file.real(t + "barY"), planetY = file.real(t + "planetY"), nameY = file.real(t + "nameY");
        const float distanceY = file.real(t + "distanceY"), planet = file.real(t + "planetSize");
        const float dot = file.real(t + "dotSize");
        // The bar is centred on x = 0, so its left end, where the first dot goes, is at minus half
        // its width.
        screen.travelProgress = &meter(upgradeUI, "travelProgress", {0, barY}, barSize, st.barLevel);
        const std::vector<std::string> names = file.texts("destinations.names");
        const std::vector<Color> planetColors = colors(file, "destinations.colors");
        // The loop below indexes both lists from 0 to 4 without further checks, so this test must
        // stay ahead of it.
        if (names.size() != 5 || planetColors.size() != 5) {
            throw AssetError("assets/" + file.name() + ": key 'destinations': expected five names and five colours");
        }
        const Color lockedColor = file.color("destinations.lockedColor");
        const float startX = -barSize.x / 2;
        Sprite& start = backdrop(upgradeUI, "destinationDots_0", {startX, barY}, {dot, dot}, st.accent, false);
        start.shape = Sprite::Shape::Circle;
        // The starting point takes dot 0, so destination k has dot k + 1. There are six dots but
        // five entries in the other lists of this block; using one index for all of them would be
        // off by one.
        screen.destinationDots.push_back(&start.gameObject());
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            // Destinations divide the bar into five equal parts, with the last one on its right
            // end. With a bar 500 wide, startX is -250, k = 0 gives -250 + 100 = -150 and k = 4
            // gives 250.
            const float x = startX + barSize.x * static_cast<float>(k + 1) / 5.0f;
            Sprite& d = backdrop(upgradeUI, "destinationDots_" + std::to_string(k + 1), {x, barY}, {dot, dot},
                                 st.accent, false);
            d.shape = Sprite::Shape::Circle;
            screen.destinationDots.push_back(&d.gameObject());

            // The unlocked and locked planets share one place and size, so hiding either leaves
            // the other exactly there. Neither is switched off here; the same holds for the
            // distance group and the lock icon further down.
            Sprite& unlocked = backdrop(upgradeUI, "stageUnlocks_" + n, {x, planetY}, {planet, planet},
                                        planetColors[static_cast<size_t>(k)], false);
            unlocked.shape = Sprite::Shape::Circle;
            screen.stageUnlocks.push_back(&unlocked.gameObject());
            Sprite& locked = backdrop(upgradeUI, "stageLocks_" + n, {x, planetY}, {planet, planet}, lockedColor, false);
            locked.shape = Sprite::Shape::Circle;
            screen.stageLocks.push_back(&locked.gameObject());
            kit::label(upgradeUI, "destinationName_" + n, {x, nameY}, travel.size("destinationName"),
                       names[static_cast<size_t>(k)], st.small, st.text);

            GameObject& group = kit::group(upgradeUI, "distanceGroups_" + n, {x, distanceY});
            screen.distanceGroups.push_back(&group);
            screen.distanceLabels.push_back(&kit::label(group, "distanceLabels_" + n, {0, 0},
                                                        travel.size("distanceLabels"), "", st.small, st.text,
                                                        Label::Align::Center));
            kit::label(group, "distanceUnit_" + n, travel.at("distanceUnit"), travel.size("distanceUnit"),
                       text("kilometres"), st.small * 0.7f, st.textDim);
            GameObject& lock = kit::group(upgradeUI, "lockIcons_" + n, {x, distanceY});
            kit::label(lock, "lockIconLabel_" + n, {0, 0}, travel.size("lockIconLabel"), text("locked"),
                       st.small * 0.8f, st.textDim);
            screen.lockIcons.push_back(&lock);
        }
    }

    // ---- Confirmation panel, over the view of the base
    {
        GameObject& holder = kit::group(upgradeUI, "upgradeConfirmationPanel", file.vec2("confirmation.position"));
        auto& panel = holder.addComponent<PanelOpenClose>();
        const Vec2 at = file.vec2("confirmation.position");
        const Vec2 size = file.vec2("confirmation.size");
        // Contents are separate from the holder: the holder carries the PanelOpenClose component
        // and stays active, while the contents start switched off. The background takes no clicks,
        // so it does not block what lies under it.
        Sprite& contents = backdrop(holder, "upgradeConfirmationContents", {0, 0}, size, st.panel, false);
        // The text is inset by 20 on the left and right and by 10 at the top and bottom: contents
        // of 600 by 120 leave 560 by 100 for the label.
        screen.upgradeConfirmationLabel = &kit::label(contents.gameObject(), "upgradeConfirmationLabel", {0, 0},
                                                      {size.x - 40, size.y - 20}, "", st.normal, st.text);
        contents.gameObject().setActive(false);
        panel.allContents = &contents.gameObject();
        panel.normalPosition = Vec3{at.x, at.y, 0};
        const float hideScale = file.real("confirmation.hideScale");
        // The hidden place differs from the normal one in height alone: with y at 300 and a
        // hideRise of 80, it is at 380.
        panel.hidePosition = Vec3{at.x, at.y + file.real("confirmation.hideRise"), 0};
        panel.hideScale = Vec3{hideScale, hideScale, 1};
        // The holder starts at the hidden scale, to agree with the contents being switched off
        // above.
        holder.transform().localScale = panel.hideScale;
        screen.upgradeConfirmationPanel = &panel;
    }

    // ---- The sheet with the upgrades
    backdrop(upgradeUI, "upgradeSheet", file.vec2("layout.sheet.center"), file.vec2("layout.sheet.size"), st.panel,
             true);
    {
        const kit::Layout totals = lay.in("totals");
        kit::label(upgradeUI, "totalCaption", totals, text("totalCaption"), st.small, st.textDim, Label::Align::Left);
        screen.totalUpgradeDone =
            &kit::label(upgradeUI, "totalUpgradeDone", totals, "", st.normal, st.accent, Label::Align::Left, true);
        screen.totalStatsBar =
            &meter(upgradeUI, "totalStatsBar", totals.at("totalStatsBar"), totals.size("totalStatsBar"), st.barLevel);
    }
    {
        const kit::Layout colonies = lay.in("colonies");
        const float y = colonies.number("y");
        const Vec2 captionAt = colonies.at("colonyCaption"), incomeAt = colonies.at("income");
        const std::vector<double> xs = file.numbers("layout.colonies.columnX");
        const std::vector<std::string> names = file.texts("destinations.names");
        if (xs.size() != 5)
            throw AssetError("assets/" + file.name() + ": key 'layout.colonies.columnX': expected five");
        const auto colonyRows = ColonyTable::all();
        // Stops at the shortest of the three lists, so a table of four colonies gives four columns
        // even with five positions. Row k is paired with name k and column k, so the colony table
        // and destinations.names must keep the same order.
        for (size_t k = 0; k < colonyRows.size() && k < xs.size() && k < names.size(); ++k) {
            const float x = static_cast<float>(xs[k]);
            kit::label(upgradeUI, "colonyCaption_" + std::to_string(k), {x + captionAt.x, y + captionAt.y},
                       colonies.size("colonyCaption"), names[k], st.small * 0.8f, st.textDim);
            // The object's name comes from the colony table, not from k, while the controller's
            // list follows the table's row order.
            screen.colonyIncomeLabels.push_back(&kit::label(
                upgradeUI, std::string(colonyRows[k].incomeLabel), {x + incomeAt.x, y + incomeAt.y},
                colonies.size("income"), text("noColonyIncome"), st.small, st.text, Label::Align::Center, true));
        }
    }

    const std::string r = "layout.rows.";
    const Vec2 rowSize = file.vec2(r + "size");
    const Vec2 buttonSize = file.vec2(r + "buttonSize");
    const Vec2 toggleSize = file.vec2(r + "toggleSize");
    const Vec2 barSize = file.vec2(r + "barSize");
    const float buttonX = file.real(r + "buttonX"), toggleX = file.real(r + "toggleX");
    const kit::Layout rowLay = lay.in("rows");
    // Row texts get the space between the toggle and the buy button. With toggleX -300, a toggle
    // 60 wide and a left gap of 10, textX is -260. With buttonX 250, a button 160 wide and a right
    // gap of 10, textRight is 160. The middle is then -50 and the width 420, so moving or resizing
    // either button also moves the texts.
    const float textX = toggleX + toggleSize.x / 2 + rowLay.number("textGapLeft");       // left edge of a row's texts
    const float textRight = buttonX - buttonSize.x / 2 - rowLay.number("textGapRight");  // right edge of a row's texts
    const float middle = (textX + textRight) / 2;
    const float middleWidth = textRight - textX;
    // Where an entry measured from the left or the right edge of the texts sits in its row.
    auto fromLeft = [textX](const kit::Layout& l, const std::string& name) {
        const Vec2 at = l.at(name);
        return Vec2{textX + at.x, at.y};
    };
    // An entry's x is added to the right edge, so a negative x lies inside the text area: with
    // textRight at 160, an entry at -40 lands at 120.
    auto fromRight = [textRight](const kit::Layout& l, const std::string& name) {
        const Vec2 at = l.at(name);
        return Vec2{textRight + at.x, at.y};
    };
    const float barY = rowLay.number("barY");
    const kit::Layout description = rowLay.in("description");
    const float descriptionMargin = description.number("margin"),
                descriptionTextMargin = description.number("textMargin");

    // One line of this table describes a whole upgrade row. `key` is the stem for texts and
    // layout, so "silo" leads to "siloTitle", "siloDescription" and "layout.rows.siloY"; the other
    // strings become object names. The three functions are what the toggle, price and video
    // buttons call.
    struct Row {
        const char* key;  // texts and layout
        const char* rowName;
        const char* toggleName;
        const char* cashName;
        const char* priceName;
        const char* adName;
        const char* statName;
        const char* skillName;
        const char* barName;
        const char* descriptionName;
        const char* fxName;
        UpgradeType type;
        std::function<void()> toggle, buy, video;
    };
    const Row rows[3] = {
        {"silo", "siloUpgradeRow", "toggleFuelDescription", "upgradeSiloOnClick", "siloUpgradeButtonLabel",
         "siloAdOnClick", "upgradeSilo", "fuelSkill", "fuelUpgradeBar", "fuelDescription", "fuelFxPoint",
         UpgradeType::silo, [s] { s->toggleFuelDescription(); }, [s] { s->upgradeSiloOnClick(); },
         [s] { s->siloAdOnClick(); }},
        {"speed", "speedUpgradeRow", "toggleSpeedDescription", "upgradeSpeedOnClick", "speedUpgradeButtonLabel",
         "speedAdOnClick", "upgradeSpeed", "speedSkill", "speedUpgradeBar", "speedDescription", "spdFxPoint",
         UpgradeType::speed, [s] { s->toggleSpeedDescription(); }, [s] { s->upgradeSpeedOnClick(); },
         [s] { s->speedAdOnClick(); }},
        {"offline", "offlineUpgradeRow", "toggleOfflineEarningDescription", "upgradeOfflineIdleEarningOnClick",
         "offlineEarnUpgradeButtonLabel", "offlineEarnAdOnClick", "upgradeOfflineEarn", "offlineSkill",
         "offlineEarningUpgradeBar", "offlineEarningDescription", "offlineFxPoint", UpgradeType::offlineEarning,
         [s] { s->toggleOfflineEarningDescription(); }, [s] { s->upgradeOfflineIdleEarningOnClick(); },
         [s] { s->offlineEarnAdOnClick(); }},
    };
    // Sized in advance because the loop stores by the numeric value of UpgradeType, not by table
    // order. The three types used here must therefore have values from 0 to 2; a larger one would
    // write past the end.
    screen.cashUpgradeButtons.assign(3, nullptr);
    screen.adUpgradeButtons.assign(3, nullptr);
    for (const Row& row : rows) {
        const std::string key = row.key;
        GameObject& g = kit::group(upgradeUI, row.rowName, {0, file.real(r + key + "Y")});
        backdrop(g, std::string(row.rowName) + "Back", {0, 0}, rowSize, st.panelEdge, false);
        kit::button(g, row.toggleName, {toggleX, 0}, toggleSize, text("descriptionButton"), st.button, row.toggle);
        kit::label(g, std::string(row.rowName) + "Title", fromLeft(rowLay, "title"), rowLay.size("title"),
                   text(key + "Title"), st.small, st.text, Label::Align::Left, true);
        Sprite& badge = backdrop(g, std::string(row.skillName) + "BG", fromRight(rowLay, "skillBadge"),
                                 rowLay.size("skillBadge"), st.buttonDisabled, false);
        Label& skill = kit::label(badge.gameObject(), row.skillName, {0, 0}, rowLay.size("skill"), "", st.small,
                                  st.text, Label::Align::Center, true);
        Label& stat = kit::label(g, row.statName, fromLeft(rowLay, "stat"), rowLay.size("stat"), "", st.normal,
                                 st.accent, Label::Align::Left, true);
        // A bar is placed by its centre, so half its width is added to line its left end up with
        // the texts: with textX -260 and a width of 300, the centre is at -110.
        Bar& bar = meter(g, row.barName, {textX + barSize.x / 2, barY}, barSize, st.barSilo);

        PriceButton buy = priceButton(g, row.cashName, row.priceName, {buttonX, 0}, buttonSize, row.buy);
        // The video button has exactly the place and size of the price button and starts hidden,
        // so one can stand in for the other. Showing both would stack them.
        Button& video =
            kit::button(g, row.adName, {buttonX, 0}, buttonSize, text("videoButton"), st.buttonVideo, row.video);
        video.gameObject().setActive(false);
        // An empty group at the centre of the two buttons; it marks a position and draws nothing.
        GameObject& fxPoint = kit::group(g, row.fxName, {buttonX, 0});

        // The explanation lies over the row's texts and takes no clicks.
        Sprite& about = backdrop(g, row.descriptionName, {middle, 0}, {middleWidth, rowSize.y - 2 * descriptionMargin},
                                 st.barBack, false);
        kit::label(about.gameObject(), std::string(row.descriptionName) + "Text", {0, 0},
                   {middleWidth - 2 * descriptionTextMargin, rowSize.y - 2 * descriptionTextMargin},
                   text(key + "Description"), st.small, st.text);
        about.gameObject().setActive(false);

        const size_t i = static_cast<size_t>(row.type);
        screen.cashUpgradeButtons[i] = &buy.button->gameObject();
        screen.adUpgradeButtons[i] = &video.gameObject();
        // row() gives a reference into the controller, so the assignments below fill its own
        // record for this upgrade type.
        UpgradeRow& out = screen.row(row.type);
        out.priceLabel = buy.price;
        out.priceColour = buy.colour;
        out.stat = &stat;
        out.skill = &skill;
        out.skillBG = &badge;
        out.bar = &bar;
        out.description = &about.gameObject();
        out.fxPoint = &fxPoint;
    }

    // ---- The launch base
    {
        const kit::Layout base = rowLay.in("base");
        GameObject& g = kit::group(upgradeUI, "baseUpgradeRow", {0, file.real(r + "baseY")});
        backdrop(g, "baseUpgradeRowBack", {0, 0}, {rowSize.x, rowSize.y + base.number("extraHeight")}, st.panelEdge,
                 false);
        // The explicit Label& matters: without it the lambda would return a copy, and the pointers
        // stored below could not refer to the label in the scene. `name` is also the key of the
        // label's size, so each label made here needs an entry of that name in layout.rows.base.
        auto baseLabel = [&](const std::string& name, Vec2 at, const std::string& caption, float font, Color color,
                             bool bold) -> Label& {
            return kit::label(g, name, at, base.size(name), caption, font, color, Label::Align::Left, bold);
        };
        baseLabel("baseUpgradeRowTitle", fromLeft(base, "baseUpgradeRowTitle"), text("baseTitle"), st.small, st.text,
                  true);
        baseLabel("baseIncomeCaption", fromLeft(base, "baseIncomeCaption"), text("baseIncomeCaption"), st.small,
                  st.textDim, false);
        screen.baseIncomeLabel =
            &baseLabel("baseIncomeLabel", fromLeft(base, "baseIncomeLabel"), "", st.normal, st.accent, true);
        baseLabel("nextBaseCaption", fromLeft(base, "nextBaseCaption"), text("nextBaseCaption"), st.small, st.textDim,
                  false);
        screen.nextBaseName = &baseLabel("nextBaseName", fromLeft(base, "nextBaseName"), "", st.small, st.text, true);
        screen.nextBaseIncome =
            &baseLabel("nextBaseIncome", fromRight(base, "nextBaseIncome"), "", st.normal, st.good, true);
        // Uses the same helper and column as the three upgrades, but has no video button and no
        // UpgradeType, so its parts go into fields of their own and not into the button lists.
        PriceButton buy = priceButton(g, "baseUpgradeButton", "baseUpgradeButtonLabel", {buttonX, 0}, buttonSize,
                                      [s] { s->upgradeBaseOnClick(); });
        screen.baseUpgradeButton = &buy.button->gameObject();
        screen.baseUpgradeButtonLabel = buy.price;
        screen.baseBtnColorChange = buy.colour;
    }

    // ---- The home camera's glide and the other bases' viewpoints (built with the base)
    if (GameObject* rig = scene.findWithTag(CameraLerp::tagName))
        screen.mainCameraLerp = rig->getComponent<CameraLerp>();
    screen.mediumBaseCamera = scene.findIncludingInactive("mediumBaseCamera");
    screen.largeBaseCamera = scene.findIncludingInactive("largeBaseCamera");

    // ---- The sparkle over a bought upgrade
    const std::string effectKind = file.text("effect.kind");
    const float effectDuration = file.real("effect.duration");
    const float removeAfter = file.real("effect.removeAfter");
    // Captures copies because the function is stored in the controller and runs after these locals
    // are gone. It dresses up the object it is handed and creates none itself. Effect and
    // SelfDestruct get separate times, so a change to the duration does not move the removal along
    // with it.
    screen.upgradeEffect = [effectKind, effectDuration, removeAfter](GameObject& root) {
        root.setName("upgradeFX");
        Effect& e = root.addComponent<Effect>();
        e.kind = effectKind;
        e.duration = effectDuration;
        root.addComponent<SelfDestruct>().selfdestruct_in = removeAfter;
    };
}
