/*
 * Builds the store side of the Earth scene: the treat counter and boost indicators of the heads-up
 * display, the full-screen store, and the extra flame of a boosted flight. buildStoreScreen first
 * loads the six boost offers into the HardCurrencyController, since buildStore copies their hours
 * and prices into captions. The builders then create the objects and leave pointers to them in
 * that controller and in the StoreController, and button clicks call back into the same two, apart
 * from the one that closes the restore message. Positions, sizes and texts come from store.json.
 */
#include <array>
#include <string>

#include "economy/BoostEnable.hpp"
#include "economy/HardCurrencyColourChange.hpp"
#include "economy/HardCurrencyController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/values/TextFormat.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "services/StoreController.hpp"
#include "ui/UIController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

const AssetFile& storeFile() {
    return AssetLoader::current().file("store.json");
}

// A boost offer from assets/store.json: whole hours from 1 to 240, a price from 1 treat.
HardCurrencyController::BoostOffer offer(const AssetFile& f, const std::string& name,
                                         HardCurrencyController::BoostKind kind) {
    const std::string key = "boosts." + name;
    const int hours = f.integer(key + ".hours");
    const int treats = f.integer(key + ".treats");
    // Both ends are allowed: 1 and 240 pass, 0 and 241 go to fail. The return below has no
    // fallback value, so it counts on fail not coming back.
    if (hours < 1 || hours > 240) f.fail(key + ".hours", "whole hours from 1 to 240");
    if (treats < 1) f.fail(key + ".treats", "a price of 1 treat or more");
    return {kind, hours, treats};
}

// Icons let pointer hits through, so a gem lying on a button's price tag does not swallow the
// click meant for the button.
Sprite& icon(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const char* image, Color color) {
    Sprite& s = kit::sprite(parent, name, at, size, color, Sprite::Shape::Circle);
    s.image = image;
    s.raycastTarget = false;
    return s;
}

// The treat and cash read-outs, the store button and the boost indicators of the heads-up display.
void buildHud(EarthParts& parts, HardCurrencyController& hc, StoreController& store, const AssetFile& f) {
    const Style& st = Style::get();
    GameObject& inGame = *parts.ui.inGameUI;
    const Vec2 treatsAt = f.vec2("layout.hudTreats");
    const kit::Layout lay(f, "layout.treats");

    GameObject& treats = kit::group(inGame, "treatsHud", treatsAt);
    Sprite& pill = kit::sprite(treats, "treatsHudBackground", {0, 0}, lay.size("treatsHudBackground"), st.barBack);
    pill.raycastTarget = false;
    icon(treats, "treatsHudIcon", lay.at("treatsHudIcon"), lay.size("treatsHudIcon"), "gem", st.buttonVideo);
    hc.hardCurrencyCountLabelHud =
        &kit::label(treats, "hardCurrencyCountLabelHud", lay, "0", st.normal, st.text, Label::Align::Left, true);
    // The button is a child of inGameUI, not of the treats group, so the group's position is added
    // by hand. With hudTreats at (100, 50) and an openUI offset of (60, 0) it lands at (160, 50),
    // and moving hudTreats moves both.
    const Vec2 plusAt = lay.at("openUI");
    Button& plus = kit::button(inGame, "openUI", {treatsAt.x + plusAt.x, treatsAt.y + plusAt.y}, lay.size("openUI"),
                               f.text("screen.openStoreCaption"), st.buttonGood, [&store] { store.openUI(); });
    store.IAPButtons.push_back(&plus.gameObject());

    // Each indicator shows while its boost runs, with the time left.
    const kit::Layout shown(f, "layout.indicator");
    auto indicator = [&](const std::string& name, const std::string& timeName, Vec2 at, const std::string& caption,
                         Color color) -> std::pair<GameObject*, Label*> {
        GameObject& g = kit::group(inGame, name, at);
        Sprite& back = kit::sprite(g, name + "Background", {0, 0}, shown.size("background"), color);
        back.raycastTarget = false;
        kit::label(g, name + "Caption", shown.at("caption"), shown.size("caption"), caption, shown.font("caption"),
                   st.text, Label::Align::Center, true);
        Label& time = kit::label(g, timeName, shown.at("time"), shown.size("time"), "", shown.font("time"), st.text,
                                 Label::Align::Center, true);
        g.setActive(false);
        return {&g, &time};
    };
    auto [income, incomeTime] = indicator("incomeBoostButton", "incomeBoostRemainingTime", f.vec2("layout.hudIncomeBoost"),
                                          f.text("screen.incomeIndicator"), st.good);
    auto [tank, tankTime] = indicator("tankBoostButton", "tankBoostRemainingTime", f.vec2("layout.hudTankBoost"),
                                      f.text("screen.tankIndicator"), st.barFuel);
    hc.incomeBoostButton = income;
    hc.incomeBoostRemainingTime = incomeTime;
    hc.tankBoostButton = tank;
    hc.tankBoostRemainingTime = tankTime;
}

// One bundle offer: a card with its contents and a buy button whose caption is the price.
GameObject& bundleCard(GameObject& parent, const std::string& name, const std::string& title, const std::string& text,
                       const std::string& buttonName, std::function<void()> onClick, Label*& priceLabel,
                       const std::string& placeholder) {
    const Style& st = Style::get();
    const kit::Layout lay(storeFile(), "layout.bundle");
    GameObject& card = kit::group(parent, name, lay.at("card"));
    Sprite& back = kit::sprite(card, name + "Background", {0, 0}, lay.size("background"), st.panelEdge);
    back.raycastTarget = false;
    kit::label(card, name + "Title", lay.at("title"), lay.size("title"), title, st.normal, st.accent,
               Label::Align::Left, true);
    kit::label(card, name + "Text", lay.at("text"), lay.size("text"), text, st.small, st.text, Label::Align::Left);
    Button& buy =
        kit::button(card, buttonName, lay.at("buy"), lay.size("buy"), placeholder, st.buttonGood, std::move(onClick));
    // priceLabel is a reference to the caller's slot, so this puts the button's caption in the
    // store's priceLabels, where the placeholder can later be replaced by the price.
    priceLabel = kit::caption(buy);
    return card;
}

// Expects the offers in hc to be loaded already. Their hours and prices are copied into labels and
// price tags here, once, so a later change to an offer would not show on the screen.
void buildStore(EarthParts& parts, HardCurrencyController& hc, StoreController& store, const AssetFile& f) {
    const Style& st = Style::get();
    auto text = [&f](const std::string& key) { return f.text("screen." + key); };
    const std::string placeholder = text("pricePlaceholder");
    const kit::Layout lay(f, "layout.screen");

    GameObject& screen = kit::group(parts.canvas, "IAPUI");
    // The shade spans the canvas's reference size and takes pointer hits, so clicks beside or on
    // the panel stop here instead of reaching the scene controls beneath. That is why the panel
    // can let hits through.
    Sprite& shade = kit::sprite(screen, "IAPUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect);
    shade.raycastTarget = true;
    Sprite& panel = kit::sprite(screen, "IAPUIPanel", {0, 0}, lay.size("IAPUIPanel"), st.panel);
    panel.raycastTarget = false;
    store.IAPUI = &screen;

    kit::label(screen, "IAPUITitle", lay, text("title"), st.title, st.accent, Label::Align::Center, true);
    kit::button(screen, "closeUI", lay, text("closeCaption"), st.bad, [&store] { store.closeUI(); });

    // What the player holds.
    icon(screen, "IAPUITreatsIcon", lay.at("IAPUITreatsIcon"), lay.size("IAPUITreatsIcon"), "gem", st.buttonVideo);
    hc.hardCurrencyCountLabel =
        &kit::label(screen, "hardCurrencyCountLabel", lay, "0", st.large, st.text, Label::Align::Left, true);
    icon(screen, "IAPUICashIcon", lay.at("IAPUICashIcon"), lay.size("IAPUICashIcon"), "cash", st.good);
    // Despite the Hud in its name, this cash label sits on the store screen. The treat label of
    // the heads-up display is hardCurrencyCountLabelHud, set in buildHud.
    hc.softCurrencyCountHud =
        &kit::label(screen, "softCurrencyCountHud", lay, "0", st.large, st.text, Label::Align::Left, true);
    store.storeStatusLabel = &kit::label(screen, "storeStatusLabel", lay, "", st.small, st.textDim);
    store.connectingText = text("connecting");
    store.unavailableText = text("unavailable");

    // Slots 0 to 5 belong to the treat packs, 6 to the starter bundle and 7 to bundle1. The vector
    // has to be sized before the cards and packs are built, because they write to its elements by
    // index without growing it.
    store.priceLabels.assign(8, nullptr);
    store.starterBundle = &bundleCard(screen, "starterBundle", text("starterBundleTitle"), text("starterBundleText"),
                                      "Buy_Starter_Bundle", [&store] { store.Buy_Starter_Bundle(); },
                                      store.priceLabels[6], placeholder);
    store.bundle1 = &bundleCard(screen, "bundle1", text("bundle1Title"), text("bundle1Text"), "Buy_Bundle_1",
                                [&store] { store.Buy_Bundle_1(); }, store.priceLabels[7], placeholder);
    // The two cards read the same layout.bundle position and would overlap, so the screen starts
    // with the starter bundle alone.
    store.bundle1->setActive(false);

    // Six treat packs in rows.
    kit::label(screen, "treatsTitle", lay, text("treatsTitle"), st.normal, st.accent, Label::Align::Center, true);
    const kit::Layout pack(f, "layout.treatPacks");
    const int columns = f.integer(pack.key("columns"));
    // Checked before the loop, where columns is a divisor: 0 would mean a division by zero.
    if (columns < 1) f.fail(pack.key("columns"), "a whole number of columns above 0");
    const Vec2 first = pack.pair("first"), step = pack.pair("step");
    // The order is that of the packs: buys[i], catalogue()[i] and priceLabels[i] must describe the
    // same pack, or a button would show one offer and buy another.
    const std::array<void (StoreController::*)(), 6> buys = {
        &StoreController::Buy_Treat_1, &StoreController::Buy_Treat_2, &StoreController::Buy_Treat_3,
        &StoreController::Buy_Treat_4, &StoreController::Buy_Treat_5, &StoreController::Buy_Treat_6};
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the whole quotient the row. With 3 columns, i = 4
        // gives column 1 and row 1, so that pack sits one step from first in both directions and
        // is named treatPack_5.
        const Vec2 at{first.x + step.x * static_cast<float>(i % columns),
                      first.y + step.y * static_cast<float>(i / columns)};
        const std::string n = std::to_string(i + 1);
        GameObject& cell = kit::group(screen, "treatPack_" + n, at);
        Sprite& back =
            kit::sprite(cell, "treatPack_" + n + "Background", {0, 0}, pack.size("background"), st.panelEdge);
        back.raycastTarget = false;
        icon(cell, "treatPack_" + n + "Icon", pack.at("icon"), pack.size("icon"), "gem", st.buttonVideo);
        kit::label(cell, "treatPack_" + n + "Amount", pack.at("amount"), pack.size("amount"),
                   TextFormat::groupedN0(static_cast<long long>(StoreController::catalogue()[i].treats)), st.normal,
                   st.text, Label::Align::Left, true);
        // Copied so that the click handler holds the member pointer itself; buys is a local array
        // and is gone by the time of a click.
        auto buy = buys[i];
        Button& b = kit::button(cell, "Buy_Treat_" + n, pack.at("buy"), pack.size("buy"), placeholder, st.buttonGood,
                                [&store, buy] { (store.*buy)(); });
        store.priceLabels[i] = kit::caption(b);
    }

    // Boosts for treats: each button shows its hours and a price tag that greys out
    // while the player cannot afford it.
    kit::label(screen, "boostsTitle", lay, text("boostsTitle"), st.normal, st.accent, Label::Align::Center, true);
    const kit::Layout boost(f, "layout.boosts");
    const float firstX = boost.number("firstButtonX"), stepX = boost.number("buttonStep");
    const Vec2 titleAt = boost.at("title");
    using HC = HardCurrencyController;
    // One line of boost buttons. title serves as object name, text key and layout key; buttons[i]
    // and offers[i] have to match, as the captions come from the offer while the click runs the
    // handler.
    struct Row {
        const char* title;
        float y;
        std::array<std::pair<const char*, void (HC::*)()>, 3> buttons;
        std::array<const HC::BoostOffer*, 3> offers;
    };
    const std::array<Row, 2> rows = {{
        {"incomeBoostTitle",
         boost.number("incomeBoostTitle"),
         {{{"incomeBoost_2hr_OnClick", &HC::incomeBoost_2hr_OnClick},
           {"incomeBoost_4hr_OnClick", &HC::incomeBoost_4hr_OnClick},
           {"incomeBoost_12hr_OnClick", &HC::incomeBoost_12hr_OnClick}}},
         {&hc.incomeBoost_2hr, &hc.incomeBoost_4hr, &hc.incomeBoost_12hr}},
        {"tankBoostTitle",
         boost.number("tankBoostTitle"),
         {{{"tankBoost_2hr_OnClick", &HC::tankBoost_2hr_OnClick},
           {"tankBoost_4hr_OnClick", &HC::tankBoost_4hr_OnClick},
           {"tankBoost_12hr_OnClick", &HC::tankBoost_12hr_OnClick}}},
         {&hc.tankBoost_2hr, &hc.tankBoost_4hr, &hc.tankBoost_12hr}},
    }};
    for (const Row& row : rows) {
        kit::label(screen, std::string(row.title), {titleAt.x, row.y + titleAt.y}, boost.size("title"), text(row.title),
                   st.small, st.text, Label::Align::Left, true);
        for (int i = 0; i < 3; ++i) {
            const HC::BoostOffer& o = *row.offers[i];
            auto handler = row.buttons[i].second;
            // With firstButtonX -200 and buttonStep 200 the three buttons stand at x -200, 0 and
            // 200. The button's own caption stays empty because hours and price are separate child
            // labels.
            Button& b = kit::button(screen, row.buttons[i].first, {firstX + stepX * static_cast<float>(i), row.y},
                                    boost.size("button"), "", st.button, [&hc, handler] { (hc.*handler)(); });
            kit::label(b.gameObject(), std::string(row.buttons[i].first) + "Hours", boost.at("hours"),
                       boost.size("hours"), std::to_string(o.hours) + text("hoursSuffix"), st.normal, st.text,
                       Label::Align::Center, true);
            // The price is part of the object name, so a price of 30 gives "HC background 30".
            // Offers of equal price share that name and are told apart by their parent button, and
            // editing a price in store.json renames the objects.
            const std::string tagName = "HC background " + std::to_string(o.treats);
            Sprite& tag = kit::sprite(b.gameObject(), tagName, boost.at("tag"), boost.size("tag"), st.buttonVideo);
            tag.raycastTarget = false;
            icon(tag.gameObject(), tagName + " icon", boost.at("tagIcon"), boost.size("tagIcon"), "gem", st.text);
            Label& amount =
                kit::label(tag.gameObject(), tagName + " amount", boost.at("tagAmount"), boost.size("tagAmount"),
                           TextFormat::groupedN0(o.treats), st.small, st.text, Label::Align::Center, true);
            auto& colour = tag.gameObject().addComponent<HardCurrencyColourChange>();
            colour.sprite = &tag;
            colour.amountLabel = &amount;
            colour.amountText = amount.text;
            colour.needText = f.text("screen.priceTagNoMoneyText");
            colour.noMoneyColour = f.color("screen.priceTagNoMoney");
            colour.amountRequired = o.treats;
        }
    }

    kit::button(screen, "tempRestorePurchase", lay, text("restoreCaption"), st.buttonDisabled,
                [&store] { store.tempRestorePurchase(); });
    const kit::Layout note(f, "layout.restore");
    GameObject& message = kit::group(screen, "restorePurchaseMessage");
    // This second full-size shade takes pointer hits while the message is up, so the store's
    // buttons under it cannot be pressed until the message is closed.
    Sprite& messageShade = kit::sprite(message, "restorePurchaseMessageShade", {0, 0}, Canvas::referenceSize(), st.shade,
                                       Sprite::Shape::Rect);
    messageShade.raycastTarget = true;
    Sprite& messagePanel =
        kit::sprite(message, "restorePurchaseMessagePanel", {0, 0}, note.size("restorePurchaseMessagePanel"), st.panel);
    messagePanel.raycastTarget = false;
    kit::label(message, "restorePurchaseMessageText", note, text("restoreMessage"), st.normal, st.text);
    kit::button(message, "closeRestorePurchaseMessage", note, text("restoreOkCaption"), st.button,
                [&message] { message.setActive(false); });
    message.setActive(false);
    store.restorePurchaseMessage = &message;

    // Hidden once it is complete. The message has its own switch, turned off above, so opening the
    // store does not bring the message up with it.
    screen.setActive(false);
}

// The special-fuel boost of a flight lights an extra flame under the rocket, once.
void buildBoostEffects(EarthParts& parts) {
    // The flame is a child of the rocket object, so it follows the rocket, and boostFlame is a
    // position relative to it.
    GameObject& flame =
        kit::object(parts.scene, "boostFlame", &parts.rocketObject, storeFile().vec3("layout.boostFlame"));
    Effect& effect = flame.addComponent<Effect>();
    effect.kind = "fire";
    effect.setEnabled(false);
    auto& enable = parts.controllers.addComponent<BoostEnable>();
    enable.objectsToEnableWhileBoosted = {&effect};
}

}  // namespace

namespace earth {

void buildStoreScreen(EarthParts& parts) {
    const AssetFile& f = storeFile();
    // An existing HardCurrencyController is reused, so pointers held to it elsewhere stay valid
    // and there is no second one. The StoreController below is added without such a check, so a
    // second call would add another.
    auto* hc = parts.controllers.getComponent<HardCurrencyController>();
    if (!hc) hc = &parts.controllers.addComponent<HardCurrencyController>();
    using Kind = HardCurrencyController::BoostKind;
    // Loaded before anything is built: buildStore prints these values, and a bad one stops the
    // build before any store object exists.
    hc->incomeBoost_2hr = offer(f, "incomeBoost_2hr", Kind::income);
    hc->incomeBoost_4hr = offer(f, "incomeBoost_4hr", Kind::income);
    hc->incomeBoost_12hr = offer(f, "incomeBoost_12hr", Kind::income);
    hc->tankBoost_2hr = offer(f, "tankBoost_2hr", Kind::fuelTank);
    hc->tankBoost_4hr = offer(f, "tankBoost_4hr", Kind::fuelTank);
    hc->tankBoost_12hr = offer(f, "tankBoost_12hr", Kind::fuelTank);

    auto& store = parts.controllers.addComponent<StoreController>();
    buildHud(parts, *hc, store, f);
    buildStore(parts, *hc, store, f);
    buildBoostEffects(parts);
}

}  // namespace earth
