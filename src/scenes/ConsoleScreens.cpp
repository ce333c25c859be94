/*
 * Builds the console's log screen and, for a colony, connects it to the offline controller, the
 * colony's screen controller and the console key. Settings are checked whenever the asset is
 * fetched, and the log component is created before the buttons that call it. The screen starts
 * hidden and is shown or hidden by switching its object, so the log component lives on the
 * controllers object instead.
 */
#include "scenes/ConsoleScreens.hpp"

#include <string>

#include "economy/OfflineController.hpp"
#include "economy/ServerController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "space/SpaceUIController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"

const AssetFile& consoleAsset() {
    const AssetFile& f = AssetLoader::current().file("console.json");
    if (f.integer("log.maxLines") < 1) f.fail("log.maxLines", "a whole number of lines above 0");
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(f.real("log.fontSize") > 0)) f.fail("log.fontSize", "a font size above 0");
    return f;
}

ConsoleLogScreen buildConsoleLogScreen(GameObject& canvas, GameObject& controllers) {
    const AssetFile& f = consoleAsset();
    const Style& st = Style::get();
    const kit::Layout lay(f, "logLayout");

    auto& log = controllers.addComponent<UIController_ConsoleLog>();
    log.maxLines = f.integer("log.maxLines");
    // The clock is looked up at each call, not now, so it may be created later; without one the
    // time text is empty.
    log.serverTimeText = [] {
        return ServerController::Instance ? ServerController::Instance->serverDateTime.toString() : std::string();
    };

    GameObject& screen = kit::group(canvas, "logUI");
    // Covers the whole reference area and takes clicks, so they don't reach the buttons beneath
    // while the log is open.
    kit::sprite(screen, "logUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget =
        true;
    GameObject& panel = kit::sprite(screen, "logUIPanel", {0, 0}, lay.size("logUIPanel"), st.panel).gameObject();
    kit::label(panel, "logUITitle", lay, f.text("texts.logTitle"), st.large, st.accent, Label::Align::Center, true);
    log.outputArea = &kit::label(panel, "outputArea", lay, "", f.real("log.fontSize"), st.text, Label::Align::Left);
    kit::button(panel, "clear", lay, f.text("texts.logClear"), st.button, [&log] { log.clear(); });
    kit::button(panel, "closeLogUI", lay, f.text("texts.logClose"), st.button, [&log] { log.closeLogUI(); });
    screen.setActive(false);
    return {screen, log};
}

void buildColonyConsole(GameObject& canvas, GameObject& controllers, SpaceUIController& ui) {
    // Leaves before the asset is read, so with the console disabled none of the hooks below are
    // set.
    if (!UIController::consoleEnabled()) return;
    const AssetFile& f = consoleAsset();
    const Style& st = Style::get();

    ConsoleLogScreen logScreen = buildConsoleLogScreen(canvas, controllers);
    UIController_ConsoleLog& log = logScreen.log;
    GameObject* screen = &logScreen.screen;
    OfflineController* offline = controllers.getComponent<OfflineController>();
    // The offline controller has to be on this object already; if it is added later, it gets
    // neither the log screen nor the line hook.
    if (offline) {
        offline->logUI = screen;
        // Looks the log up for each line and drops the line when there is no log.
        offline->links.consoleLog = [](const std::string& line) {
            if (UIController_ConsoleLog::Instance) UIController_ConsoleLog::Instance->log(line);
        };
    }
    ui.showOfflineLog = [] {
        if (OfflineController::Instance) OfflineController::Instance->showLogUI();
    };
    log.leaveColonyLog = [screen, &ui] {
        screen->setActive(false);
        ui.showOutsideUI();
    };
    log.colonyConsoleKey = [screen, &ui, &log] {
        // The key has three cases in this order: show a hidden colony screen, else close an open
        // log, else open it. With the colony screen hidden, one press only brings that back, and
        // the log stays as it was until the next press.
        if (ui.spaceUI && !ui.spaceUI->activeSelf()) {
            ui.spaceUI->setActive(true);  // back from a hidden screen first
        } else if (screen->activeSelf()) {
            log.closeLogUI();
        } else {
            screen->setActive(true);
        }
    };

    // The debug row, under the top bar.
    GameObject* parent = ui.spaceUI ? ui.spaceUI : &canvas;
    const kit::Layout lay(f, "colonyRowLayout");
    // As a child of the colony's screen the row disappears along with it, which is why the key
    // above can restore that screen. Without such a screen the row goes on the canvas.
    GameObject& row = kit::group(*parent, "consoleRow", lay.at("consoleRow"));
    kit::button(row, "logOnClick", lay, f.text("texts.colonyLog"), st.button, [&ui] { ui.logOnClick(); });
    kit::button(row, "debugHideAllSpaceUI", lay, f.text("texts.colonyHideUI"), st.button,
                [&ui] { ui.debugHideAllSpaceUI(); });
}
