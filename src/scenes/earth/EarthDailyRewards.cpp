/*
 * Builds the daily reward screen, its controller and the button that opens it. The reward table is
 * checked first; then the controller is created and the screen is put together as a scroll view
 * over a one-column grid, with a centring helper and a scroll bar that share the same view. A list
 * controller joins these parts and holds the prefab for one day's card, and the daily controller
 * holds the list controller. The open and close buttons both call the daily controller. The
 * in-game screen must exist beforehand, because the open button is placed inside it.
 */
#include <string>
#include <vector>

#include "economy/DailyRewardController.hpp"
#include "economy/ListItem.hpp"
#include "economy/ScrollViewController.hpp"
#include "platform/ui/CenterOnChild.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "state/ReferenceDataController.hpp"
#include "ui/UIController.hpp"

namespace {

const AssetFile& file() {
    return AssetLoader::current().file("daily_rewards.json");
}

// The reward table ships with the game; a row it cannot pay stops the scene here, not a
// player's reward on some later day.
void checkRewardTable() {
    // A scratch table that is loaded for the check alone and dropped on return; the daily
    // controller is not given this copy.
    ReferenceDataController table;
    const std::string file = ReferenceDataController::dailyRewardsFile;
    table.loadRewardXML(AssetLoader::current().text(file).c_str());
    DailyRewardController::checkRewardTable(table.rewards, "daily reward document (assets/" + file + ")");
}

Sprite& picture(GameObject& parent, const std::string& name, Vec2 at, float size, const std::string& image, Color color) {
    Sprite& s = kit::sprite(parent, name, at, {size, size}, color, Sprite::Shape::Circle);
    s.image = image;
    // The pictures are decoration, so they are kept out of click handling.
    s.raycastTarget = false;
    return s;
}

// One day of the list: a card with the reward's icon, its text and the mark of a day reached.
Prefab dayEntry() {
    // The settings are read once, when the prefab is made, so a missing or wrong key shows up
    // while the scene is built and not when a card is first created.
    const AssetFile& f = file();
    const Vec2 cell = f.vec2("entry.cellSize");
    const Vec2 iconAt = f.vec2("entry.iconAt");
    const float iconSize = f.real("entry.iconSize");
    const Vec2 textAt = f.vec2("entry.textAt");
    const Vec2 textSize = f.vec2("entry.textSize");
    const Vec2 markAt = f.vec2("entry.markAt");
    const float markSize = f.real("entry.markSize");
    const std::vector<std::string> icons = f.texts("entry.typeIcons");
    // The icon's position in the list stands for the reward type, so the order in the asset
    // matters as much as the count.
    if (icons.size() != 4) f.fail("entry.typeIcons", "four pictures, one per reward type (cash, speed, rocket fuel, launch base)");
    const std::string newGameText = f.text("entry.newGameText");
    const std::string dayText = f.text("entry.dayText");
    const std::string dayTextAfter = f.text("entry.dayTextAfter");

    // Captures by value: the returned prefab runs after dayEntry has ended, when its local sizes
    // and texts are gone.
    return [=](GameObject& root) {
        const Style& st = Style::get();
        root.setName("dailyRewardEntry");
        Sprite& card = kit::sprite(root, "dailyRewardCard", {0, 0}, cell, st.panelEdge);
        card.raycastTarget = false;
        auto& item = root.addComponent<ListItem>();
        // The icons sit on the same spot and start inactive, so a fresh card shows none until one
        // is switched on. They are pushed in asset order, which keeps typeIcons[i] equal to
        // icons[i].
        for (size_t i = 0; i < icons.size(); ++i) {
            Sprite& icon = picture(root, "typeIcon" + std::to_string(i), iconAt, iconSize, icons[i], st.accent);
            icon.gameObject().setActive(false);
            item.typeIcons.push_back(&icon.gameObject());
        }
        item.text = &kit::label(root, "dailyRewardText", textAt, textSize, "", st.normal, st.text, Label::Align::Left);
        item.newGameText = newGameText;
        item.dayText = dayText;
        item.dayTextAfter = dayTextAfter;
        // The check and the star share one position and size and both start inactive; showing both
        // at once would draw them over each other.
        Sprite& reached = picture(root, "iconStatic", markAt, markSize, "check", st.good);
        reached.gameObject().setActive(false);
        item.iconStatic = &reached.gameObject();
        Sprite& today = picture(root, "iconAnimated", markAt, markSize, "star", st.accent);
        today.gameObject().setActive(false);
        item.iconAnimated = &today.gameObject();
    };
}

}  // namespace

void earth::buildDailyRewards(EarthParts& parts) {
    // Comes before any object is made, so a bad table leaves no half-built screen behind.
    checkRewardTable();
    const AssetFile& f = file();
    const Style& st = Style::get();

    GameObject& holder = kit::object(parts.scene, "DailyRewardController");
    holder.setTag(DailyRewardController::tagName);
    auto& daily = holder.addComponent<DailyRewardController>();
    daily.gameController = &parts.game;
    daily.checkInterval = static_cast<float>(f.numberWithin("controller.checkInterval", 0.01, 60, "seconds from 0.01 to 60"));

    // The screen: a title, the list of days with its scroll bar, and a close button.
    GameObject& screen = kit::screen(parts.canvas, "dailyRewardUI", f.text("screen.title"), "");
    parts.ui.dailyRewardUI = &screen;
    GameObject& panel = kit::panelOf(screen);
    const Vec2 panelSize = f.vec2("screen.panelSize");
    // Relies on the panel carrying a Sprite; the result is used without a null test.
    panel.getComponent<Sprite>()->size = panelSize;
    // The title is found by the screen's name plus "Title". If the screen is renamed and this
    // string is not, the block is skipped without an error and the title keeps its default place.
    if (GameObject* title = panel.child("dailyRewardUITitle")) {
        const Vec2 at = f.vec2("screen.titleAt");
        title->transform().localPosition = Vec3{at.x, at.y, 0};
    }
    kit::label(panel, "dailyRewardSubtitle", kit::Layout(f, "screen"), f.text("screen.subtitle"), st.small, st.textDim);

    const Vec2 viewAt = f.vec2("screen.viewAt");
    const Vec2 viewSize = f.vec2("screen.viewSize");
    Sprite& backdrop = kit::sprite(panel, "dailyRewardBackdrop", viewAt, viewSize, st.barBack);
    backdrop.raycastTarget = false;
    GameObject& viewObject = kit::group(panel, "dailyRewardScrollView", viewAt);
    auto& view = viewObject.addComponent<ScrollView>();
    view.size = viewSize;
    view.wheelStep = f.real("screen.wheelStep");
    GameObject& list = kit::group(viewObject, "dailyRewardList");
    auto& grid = list.addComponent<Grid>();
    grid.cellSize = f.vec2("entry.cellSize");
    // With a single column only the vertical gap matters, so the horizontal one is zero.
    grid.spacing = {0, f.real("entry.spacing")};
    grid.columns = 1;
    view.content = &list;
    view.setOffset(0);

    auto& centre = viewObject.addComponent<CenterOnChild>();
    centre.scrollView = &view;
    centre.springStrength = f.real("controller.springStrength");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(centre.springStrength > 0)) f.fail("controller.springStrength", "a number above 0");

    const Vec2 barAt = f.vec2("screen.scrollBarAt");
    const float barWidth = f.real("screen.scrollBarWidth");
    GameObject& barObject = kit::group(panel, "dailyRewardScrollBar", barAt);
    auto& bar = barObject.addComponent<ScrollBar>();
    // The bar takes its height from the view, so a changed viewSize resizes both. The handle
    // starts as long as the track.
    bar.size = {barWidth, viewSize.y};
    bar.target = &view;
    Sprite& track = kit::sprite(barObject, "dailyRewardScrollTrack", {0, 0}, {barWidth, viewSize.y}, st.barBack);
    track.raycastTarget = false;
    Sprite& handle = kit::sprite(barObject, "dailyRewardScrollHandle", {0, 0}, {barWidth, viewSize.y}, st.textDim);
    handle.raycastTarget = false;
    bar.handle = &handle.gameObject();

    auto& lister = viewObject.addComponent<ScrollViewController>();
    lister.grid = &grid;
    // One template, so the cards share one layout. Its cell size comes from the same key as the
    // grid's, which keeps cards and grid cells equal.
    lister.entryTemplates = {dayEntry()};
    lister.coc = &centre;
    lister.scrollBar = &bar;
    lister.scrollView = &view;
    lister.highlightDelay = static_cast<float>(f.numberWithin("controller.highlightDelay", 0, 10, "seconds from 0 to 10"));
    lister.centreFromDay = f.integer("controller.centreFromDay");
    daily.scrollViewController = &lister;

    kit::button(panel, "closeDailyRewardUI", f.vec2("screen.close"), st.panelButtonSize, f.text("screen.closeCaption"), st.button,
                [&daily] { daily.closeOnClick(); });

    // Its button on the launch screen, with the others that go away at launch.
    GameObject* padOnly = parts.ui.inGameUI->findDescendant("padOnlyButtonsContents");
    // Without the pad-only group the button goes straight onto the in-game screen, where it no
    // longer hides together with that group.
    GameObject& buttonParent = padOnly != nullptr ? *padOnly : *parts.ui.inGameUI;
    Button& open = kit::button(buttonParent, "dailyRewardButton", f.vec2("button.position"), f.vec2("button.size"), "",
                               st.buttonAccent, [&daily] { daily.dailyRewardButtonOnClick(); });
    const kit::Layout onButton(f, "button");
    Sprite& gift = kit::sprite(open.gameObject(), "dailyRewardIcon", onButton, st.accent);
    gift.image = "star";
    gift.raycastTarget = false;
    kit::label(open.gameObject(), "dailyRewardCaption", onButton, f.text("button.caption"), st.small * 0.8f, st.text,
               Label::Align::Center, true);
}
