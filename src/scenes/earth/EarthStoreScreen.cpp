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
    if (hours < 1 || hours > 240) f.fail(key + ".hours", "whole hours from 1 to 240");
    if (treats < 1) f.fail(key + ".treats", "a price of 1 treat or more");
    return {kind, hours, treats};
}

Sprite& icon(GameObject& parent, const std::string& name, Vec2 at, float side, const char* image, Color color) {
    Sprite& s = kit::sprite(parent, name, at, {side, side}, color, Sprite::Shape::Circle);
    s.image = image;
    s.raycastTarget = false;
    return s;
}

// The treat and cash read-outs, the store button and the boost indicators of the heads-up display.
void buildHud(EarthParts& parts, HardCurrencyController& hc, StoreController& store, const AssetFile& f) {
    const Style& st = Style::get();
    GameObject& inGame = *parts.ui.inGameUI;
    const Vec2 treatsAt = f.vec2("layout.hudTreats");

    GameObject& treats = kit::group(inGame, "treatsHud", treatsAt);
    Sprite& pill = kit::sprite(treats, "treatsHudBackground", {0, 0}, {260, 100}, st.barBack);
    pill.raycastTarget = false;
    icon(treats, "treatsHudIcon", {-85, 0}, 70, "gem", st.buttonVideo);
    hc.hardCurrencyCountLabelHud =
        &kit::label(treats, "hardCurrencyCountLabelHud", {40, 0}, {170, 90}, "0", st.normal, st.text,
                    Label::Align::Left, true);
    Button& plus = kit::button(inGame, "openUI", {treatsAt.x + 190, treatsAt.y}, {100, 100},
                               f.text("screen.openStoreCaption"), st.buttonGood, [&store] { store.openUI(); });
    store.IAPButtons.push_back(&plus.gameObject());

    // Each indicator shows while its boost runs, with the time left.
    auto indicator = [&](const std::string& name, const std::string& timeName, Vec2 at, const std::string& caption,
                         Color color) -> std::pair<GameObject*, Label*> {
        GameObject& g = kit::group(inGame, name, at);
        Sprite& back = kit::sprite(g, name + "Background", {0, 0}, {240, 80}, color);
        back.raycastTarget = false;
        kit::label(g, name + "Caption", {-58, 0}, {120, 70}, caption, 30, st.text, Label::Align::Center, true);
        Label& time = kit::label(g, timeName, {58, 0}, {120, 70}, "", 30, st.text, Label::Align::Center, true);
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
    GameObject& card = kit::group(parent, name, {0, 440});
    Sprite& back = kit::sprite(card, name + "Background", {0, 0}, {940, 220}, st.panelEdge);
    back.raycastTarget = false;
    kit::label(card, name + "Title", {-140, 50}, {620, 80}, title, st.normal, st.accent, Label::Align::Left, true);
    kit::label(card, name + "Text", {-140, -40}, {620, 110}, text, st.small, st.text, Label::Align::Left);
    Button& buy = kit::button(card, buttonName, {330, 0}, {240, 140}, placeholder, st.buttonGood, std::move(onClick));
    priceLabel = kit::caption(buy);
    return card;
}

void buildStore(EarthParts& parts, HardCurrencyController& hc, StoreController& store, const AssetFile& f) {
    const Style& st = Style::get();
    auto text = [&f](const std::string& key) { return f.text("screen." + key); };
    const std::string placeholder = text("pricePlaceholder");

    GameObject& screen = kit::group(parts.canvas, "IAPUI");
    Sprite& shade = kit::sprite(screen, "IAPUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect);
    shade.raycastTarget = true;
    Sprite& panel = kit::sprite(screen, "IAPUIPanel", {0, 0}, {1020, 1840}, st.panel);
    panel.raycastTarget = false;
    store.IAPUI = &screen;

    kit::label(screen, "IAPUITitle", {0, 830}, {700, 110}, text("title"), st.title, st.accent, Label::Align::Center, true);
    kit::button(screen, "closeUI", {420, 830}, {120, 120}, text("closeCaption"), st.bad, [&store] { store.closeUI(); });

    // What the player holds.
    icon(screen, "IAPUITreatsIcon", {-400, 700}, 80, "gem", st.buttonVideo);
    hc.hardCurrencyCountLabel =
        &kit::label(screen, "hardCurrencyCountLabel", {-200, 700}, {300, 90}, "0", st.large, st.text, Label::Align::Left, true);
    icon(screen, "IAPUICashIcon", {100, 700}, 80, "cash", st.good);
    hc.softCurrencyCountHud =
        &kit::label(screen, "softCurrencyCountHud", {300, 700}, {300, 90}, "0", st.large, st.text, Label::Align::Left, true);
    store.storeStatusLabel = &kit::label(screen, "storeStatusLabel", {0, 590}, {940, 70}, "", st.small, st.textDim);
    store.connectingText = text("connecting");
    store.unavailableText = text("unavailable");

    store.priceLabels.assign(8, nullptr);
    store.starterBundle = &bundleCard(screen, "starterBundle", text("starterBundleTitle"), text("starterBundleText"),
                                      "Buy_Starter_Bundle", [&store] { store.Buy_Starter_Bundle(); },
                                      store.priceLabels[6], placeholder);
    store.bundle1 = &bundleCard(screen, "bundle1", text("bundle1Title"), text("bundle1Text"), "Buy_Bundle_1",
                                [&store] { store.Buy_Bundle_1(); }, store.priceLabels[7], placeholder);
    store.bundle1->setActive(false);

    // Six treat packs, three to a row.
    kit::label(screen, "treatsTitle", {0, 270}, {940, 80}, text("treatsTitle"), st.normal, st.accent, Label::Align::Center,
               true);
    const std::array<void (StoreController::*)(), 6> buys = {
        &StoreController::Buy_Treat_1, &StoreController::Buy_Treat_2, &StoreController::Buy_Treat_3,
        &StoreController::Buy_Treat_4, &StoreController::Buy_Treat_5, &StoreController::Buy_Treat_6};
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{-310.0f + 310.0f * static_cast<float>(i % 3), 130.0f - 230.0f * static_cast<float>(i / 3)};
        const std::string n = std::to_string(i + 1);
        GameObject& cell = kit::group(screen, "treatPack_" + n, at);
        Sprite& back = kit::sprite(cell, "treatPack_" + n + "Background", {0, 0}, {290, 210}, st.panelEdge);
        back.raycastTarget = false;
        icon(cell, "treatPack_" + n + "Icon", {-90, 50}, 60, "gem", st.buttonVideo);
        kit::label(cell, "treatPack_" + n + "Amount", {30, 50}, {180, 70},
                   TextFormat::groupedN0(static_cast<long long>(StoreController::catalogue()[i].treats)), st.normal,
                   st.text, Label::Align::Left, true);
        auto buy = buys[i];
        Button& b = kit::button(cell, "Buy_Treat_" + n, {0, -50}, {250, 90}, placeholder, st.buttonGood,
                                [&store, buy] { (store.*buy)(); });
        store.priceLabels[i] = kit::caption(b);
    }

    // Boosts for treats: each button shows its hours and a price tag that greys out
    // while the player cannot afford it.
    kit::label(screen, "boostsTitle", {0, -240}, {940, 80}, text("boostsTitle"), st.normal, st.accent,
               Label::Align::Center, true);
    using HC = HardCurrencyController;
    struct Row {
        const char* title;
        float y;
        std::array<std::pair<const char*, void (HC::*)()>, 3> buttons;
        std::array<const HC::BoostOffer*, 3> offers;
    };
    const std::array<Row, 2> rows = {{
        {"incomeBoostTitle", -360,
         {{{"incomeBoost_2hr_OnClick", &HC::incomeBoost_2hr_OnClick},
           {"incomeBoost_4hr_OnClick", &HC::incomeBoost_4hr_OnClick},
           {"incomeBoost_12hr_OnClick", &HC::incomeBoost_12hr_OnClick}}},
         {&hc.incomeBoost_2hr, &hc.incomeBoost_4hr, &hc.incomeBoost_12hr}},
        {"tankBoostTitle", -560,
         {{{"tankBoost_2hr_OnClick", &HC::tankBoost_2hr_OnClick},
           {"tankBoost_4hr_OnClick", &HC::tankBoost_4hr_OnClick},
           {"tankBoost_12hr_OnClick", &HC::tankBoost_12hr_OnClick}}},
         {&hc.tankBoost_2hr, &hc.tankBoost_4hr, &hc.tankBoost_12hr}},
    }};
    for (const Row& row : rows) {
        kit::label(screen, std::string(row.title), {-375, row.y}, {250, 160}, text(row.title), st.small, st.text,
                   Label::Align::Left, true);
        for (int i = 0; i < 3; ++i) {
            const HC::BoostOffer& o = *row.offers[i];
            auto handler = row.buttons[i].second;
            Button& b = kit::button(screen, row.buttons[i].first, {-110.0f + 230.0f * static_cast<float>(i), row.y},
                                    {210, 170}, "", st.button, [&hc, handler] { (hc.*handler)(); });
            kit::label(b.gameObject(), std::string(row.buttons[i].first) + "Hours", {0, 40}, {200, 70},
                       std::to_string(o.hours) + " h", st.normal, st.text, Label::Align::Center, true);
            const std::string tagName = "HC background " + std::to_string(o.treats);
            Sprite& tag = kit::sprite(b.gameObject(), tagName, {0, -40}, {180, 64}, st.buttonVideo);
            tag.raycastTarget = false;
            icon(tag.gameObject(), tagName + " icon", {-60, 0}, 44, "gem", st.text);
            Label& amount = kit::label(tag.gameObject(), tagName + " amount", {20, 0}, {120, 60},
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

    kit::button(screen, "tempRestorePurchase", {0, -780}, {620, 110}, text("restoreCaption"), st.buttonDisabled,
                [&store] { store.tempRestorePurchase(); });
    GameObject& message = kit::group(screen, "restorePurchaseMessage");
    Sprite& messageShade = kit::sprite(message, "restorePurchaseMessageShade", {0, 0}, Canvas::referenceSize(), st.shade,
                                       Sprite::Shape::Rect);
    messageShade.raycastTarget = true;
    Sprite& messagePanel = kit::sprite(message, "restorePurchaseMessagePanel", {0, 0}, {860, 520}, st.panel);
    messagePanel.raycastTarget = false;
    kit::label(message, "restorePurchaseMessageText", {0, 80}, {780, 260}, text("restoreMessage"), st.normal, st.text);
    kit::button(message, "closeRestorePurchaseMessage", {0, -160}, {360, 130}, "OK", st.button,
                [&message] { message.setActive(false); });
    message.setActive(false);
    store.restorePurchaseMessage = &message;

    screen.setActive(false);
}

// The special-fuel boost of a flight lights an extra flame under the rocket, once.
void buildBoostEffects(EarthParts& parts) {
    GameObject& flame = kit::object(parts.scene, "boostFlame", &parts.rocketObject, Vec3{0, -1.3f, 0.15f});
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
    auto* hc = parts.controllers.getComponent<HardCurrencyController>();
    if (!hc) hc = &parts.controllers.addComponent<HardCurrencyController>();
    using Kind = HardCurrencyController::BoostKind;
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
