#include "scenes/earth/EarthParts.hpp"

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "scenes/SceneKit.hpp"
#include "ui/FXController.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

void earth::buildOutcomeScreens(EarthParts& parts) {
    const Style& st = Style::get();
    UIController& ui = parts.ui;
    GameObject& canvas = parts.canvas;

    // Outcome screens. Each pays the launch and leads on; their own panels fill in later.
    const Vec2 panelButton = st.panelButtonSize;
    auto collectButton = [&](GameObject& screen, const std::string& caption) {
        kit::button(kit::panelOf(screen), "restartStageOnClick", {0, -360}, panelButton, caption, st.good,
                    [&ui] { ui.restartStageOnClick(); });
    };
    GameObject& levelUp = kit::screen(canvas, "levelUpUI", "LEVEL UP!", "Your rocket reached its goal.");
    collectButton(levelUp, "COLLECT");
    ui.levelUpUI = &levelUp;
    GameObject& gameOver = kit::screen(canvas, "gameOverUI", "OUT OF FUEL", "The tank ran dry.");
    collectButton(gameOver, "COLLECT");
    ui.gameOverUI = &gameOver;
    GameObject& badLaunch = kit::screen(canvas, "badLaunchUI", "BAD LAUNCH", "Stop the gauge higher next time.");
    collectButton(badLaunch, "TRY AGAIN");
    ui.badLaunchUI = &badLaunch;
    GameObject& baseUpgrade =
        kit::screen(canvas, "baseUpgradeRequiredUI", "BIGGER BASE NEEDED", "Buy a bigger launch base to level up.");
    collectButton(baseUpgrade, "COLLECT");
    ui.baseUpgradeRequiredUI = &baseUpgrade;

}
