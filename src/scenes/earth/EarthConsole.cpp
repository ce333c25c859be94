/*
 * Builds the debug console of the launch scene and connects it to the game. The console component
 * is first given functions that reach the game, the boosts, the colony income and the gauge. Then
 * the button grid is laid out from the console's asset file, where each entry's name is looked up
 * in a fixed table of member functions. The data and the table must match exactly, and a mismatch
 * fails the build. Last come the lists of objects that the recording buttons hide and show, and
 * the log screen.
 */
#include <map>
#include <set>
#include <string>

#include "economy/HardCurrencyController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "launch/GameController.hpp"
#include "launch/LaunchGauge.hpp"
#include "launch/RocketController.hpp"
#include "launch/RocketSwitchController.hpp"
#include "scenes/ConsoleScreens.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "space/SpaceSceneController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Console.hpp"
#include "ui/UIController_ConsoleLog.hpp"

namespace {

using Action = void (UIController_Console::*)();

// Every console action a button may run, by the name its button carries.
const std::map<std::string, Action>& actions() {
    // Made on the first call and reused afterwards. The keys serve both as action names in the
    // data and as button object names, so spelling must match letter for letter,
    // "greenBackgrounOnClick" included. A new row here also needs a button in the data, or
    // buildConsole fails.
    static const std::map<std::string, Action> table = {
        {"resetGameOnClick", &UIController_Console::resetGameOnClick},
        {"cashX10_OnClick", &UIController_Console::cashX10_OnClick},
        {"addDailyIncomeOnClick", &UIController_Console::addDailyIncomeOnClick},
        {"add3HoursIncomeOnClick", &UIController_Console::add3HoursIncomeOnClick},
        {"add1TrillionOnClick", &UIController_Console::add1TrillionOnClick},
        {"unlockAllOnClick", &UIController_Console::unlockAllOnClick},
        {"refuelOnClick", &UIController_Console::refuelOnClick},
        {"clearSiloOnClick", &UIController_Console::clearSiloOnClick},
        {"clearSpecialFuelUsageOnClick", &UIController_Console::clearSpecialFuelUsageOnClick},
        {"clearTTUsageOnClick", &UIController_Console::clearTTUsageOnClick},
        {"addSpecialFuelReserve", &UIController_Console::addSpecialFuelReserve},
        {"showMAXDebugOnClick", &UIController_Console::showMAXDebugOnClick},
        {"rocketLevelAddOne", &UIController_Console::rocketLevelAddOne},
        {"rocketLevelMinusOne", &UIController_Console::rocketLevelMinusOne},
        {"viewLogsOnClick", &UIController_Console::viewLogsOnClick},
        {"clearAllPremBoosts", &UIController_Console::clearAllPremBoosts},
        {"add2hr_RefuelBoost", &UIController_Console::add2hr_RefuelBoost},
        {"add2hr_IncomeBoost", &UIController_Console::add2hr_IncomeBoost},
        {"add2hr_FuelTankBoost", &UIController_Console::add2hr_FuelTankBoost},
        {"unlockSpaceScene", &UIController_Console::unlockSpaceScene},
        {"greenBackgrounOnClick", &UIController_Console::greenBackgrounOnClick},
        {"goNTrustOnly", &UIController_Console::goNTrustOnly},
        {"turnOffGo", &UIController_Console::turnOffGo},
        {"turnOffTrust", &UIController_Console::turnOffTrust},
        {"minGauge", &UIController_Console::minGauge},
        {"maxGauge", &UIController_Console::maxGauge},
    };
    return table;
}

}  // namespace

void earth::buildConsole(EarthParts& parts) {
    const AssetFile& f = consoleAsset();
    const Style& st = Style::get();
    auto at = [&f](const std::string& key) { return f.vec2("layout." + key); };
    UIController& ui = parts.ui;
    GameController& game = parts.game;

    auto& console = parts.controllers.addComponent<UIController_Console>();
    // Several of these functions capture game or ui by reference, so both must live as long as the
    // console can call them.
    UIController_Console::Links& l = console.links;
    l.setupNewGame = [&game] { game.setupNewGame(); };
    l.setCurrentSpeed = [&game](int32_t speed) { game.currentSpeed = speed; };
    l.levelUpRocket = [&game] { game.levelUpRocket(); };
    l.levelDownRocket = [&game] { game.levelDownRocket(); };
    l.levelChanged = [&game, &ui] {
        // The switcher is optional and skipped when it has no Instance; the distance and the level
        // bar are brought up to date either way.
        if (RocketSwitchController::Instance) RocketSwitchController::Instance->refreshRocket();
        // This launch levels up at the new level's distance.
        game.levelUpDistance = game.getLevelUpRequirement(DataController::level);
        ui.updateLevelBar();
    };
    l.recordSpecialFuelUsed = [] {
        if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->recordSpecialFuelUsed();
    };
    l.refuelBoost = [](int hours) { HardCurrencyController::activeRefuelBoost(hours); };
    l.incomeBoost = [](int hours) { HardCurrencyController::activeIncomeBoost(hours); };
    l.fuelTankBoost = [](int hours) { HardCurrencyController::activeFuelTankBoost(hours); };
    l.colonyIncome = [](int stageType, int buildingLevel) {
        const SpaceSceneController::Colony* row = SpaceSceneController::colony(static_cast<Stage::StageType>(stageType));
        // A stage without a colony row earns nothing. The value is written 0.0 because a lambda
        // with no stated return type needs all its returns to have the same type, here double.
        if (!row) return 0.0;
        return SpaceSceneController::incomePerSecond(*row, buildingLevel, row->systemLevel.get());
    };
    // Looked up once, at build time. Without a gauge object or its component the pointer is null,
    // and lockGauge then does nothing.
    LaunchGauge* gauge = parts.rocket.launchGauge ? parts.rocket.launchGauge->getComponent<LaunchGauge>() : nullptr;
    l.lockGauge = [gauge](bool atMax, bool atMin) {
        if (!gauge) return;
        // Both flags are written on each call, so (true, false) sets the max lock and clears the
        // min one, and (false, false) clears both.
        gauge->debugLockGauge_Max = atMax;
        gauge->debugLockGauge_Min = atMin;
    };

    // The console: a grid of action buttons over the launch screen.
    GameObject& panelRoot = kit::group(parts.canvas, "consolePanel");
    kit::sprite(panelRoot, "consolePanelShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect)
        .raycastTarget = true;
    // The title and buttons are children of this panel, so their layout positions count from its
    // centre.
    GameObject& panel = kit::sprite(panelRoot, "consolePanelBack", {0, 0}, at("panelSize"), st.panel).gameObject();
    kit::label(panel, "consoleTitle", kit::Layout(f, "layout"), f.text("texts.title"), st.large, st.accent,
               Label::Align::Center, true);

    const nlohmann::json& buttons = f.raw("buttons");
    if (!buttons.is_array()) f.fail("buttons", "a list of [action, caption] pairs");
    const int columns = f.integer("layout.columns");
    // The index is divided by this number below, so 0 must be stopped here.
    if (columns < 1) f.fail("layout.columns", "a whole number of columns above 0");
    const Vec2 first = at("firstCell");
    const Vec2 step = at("cellStep");
    const Vec2 cell = at("cellSize");
    std::set<std::string> placed;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const std::string key = "buttons." + std::to_string(i);
        const nlohmann::json& b = buttons[i];
        // Checked before the texts are taken out, so a bad entry is reported under its own key,
        // such as "buttons.3".
        if (!b.is_array() || b.size() != 2 || !b[0].is_string() || !b[1].is_string()) {
            f.fail(key, "[action, caption], two texts");
        }
        const std::string name = b[0].get<std::string>();
        auto found = actions().find(name);
        // The lines below rely on fail not returning, as found->second may not be read from end().
        if (found == actions().end()) f.fail(key, "a console action; '" + name + "' is none");
        if (!placed.insert(name).second) f.fail(key, "each action once; '" + name + "' comes twice");
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        // y grows upward, so each further row subtracts step.y. With 3 columns, entry 7 falls in
        // row 2, column 1; with a first cell at (-300, 500) and a step of (300, 120) that is (0,
        // 260).
        const Vec2 where{first.x + static_cast<float>(column) * step.x, first.y - static_cast<float>(row) * step.y};
        const Color color = name == "resetGameOnClick" ? st.buttonBad : st.button;
        UIController_Console* c = &console;
        const Action action = found->second;
        // Captures copies of the pointer and the action, because both are locals of this pass of
        // the loop and the click comes later.
        Button& button = kit::button(panel, name, where, cell, b[1].get<std::string>(), color, [c, action] { (c->*action)(); });
        if (Label* caption = kit::caption(button)) {
            caption->fontSize = st.small;
            // The console is given this caption's label, so the pointer must stay valid while the
            // console uses it.
            if (name == "unlockSpaceScene") console.unlockSceneButtonLabel = caption;
        }
    }
    for (const auto& [name, action] : actions()) {
        // The loop above refuses unknown and repeated names, and this one refuses gaps. The data
        // may therefore order the buttons freely but must name exactly the table's actions.
        if (!placed.count(name)) f.fail("buttons", "every console action once; '" + name + "' is missing");
    }
    kit::button(panel, "closeConsole", at("close"), at("buttonSize"), f.text("texts.close"), st.button,
                [&console] { console.close(); });
    // Switching off the root hides the shade, the panel and all buttons together.
    panelRoot.setActive(false);
    ui.consolePanel = &panelRoot;

    // What the recording buttons hide and show: the launch button ("go") and the
    // gauge ("thrust") against the rest of the in-game screen.
    GameObject* launchButton = ui.launchButton;
    GameObject* launchGauge = ui.launchGauge;
    // Takes the children present now, so anything added to inGameUI later is not in the list. Only
    // direct children are compared: if the button or gauge sat deeper, the group holding it would
    // be hidden as well.
    for (GameObject* child : ui.inGameUI->children()) {
        if (child != launchButton && child != launchGauge) console.goNTrustHides.push_back(child);
    }
    // The loop left these two out, so no object is in both the hide list and the show list.
    console.goNTrustShow = {launchButton, launchGauge};
    console.turnOffGoHides = {launchButton};
    console.turnOffTrustHides = {launchGauge};

    // The log screen.
    ConsoleLogScreen logScreen = buildConsoleLogScreen(parts.canvas, parts.controllers);
    ui.logUI = &logScreen.screen;
}
