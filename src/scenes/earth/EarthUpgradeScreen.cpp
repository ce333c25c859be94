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

void earth::buildUpgradeScreen(EarthParts& parts) {
    const Style& st = Style::get();
    UIController& ui = parts.ui;
    GameObject& canvas = parts.canvas;
    const Vec2 panelButton = st.panelButtonSize;

    GameObject& upgradeScreen = kit::screen(canvas, "upgradeUI", "UPGRADES", "");
    kit::button(kit::panelOf(upgradeScreen), "showInGameUI", {0, -360}, panelButton, "BACK", st.button,
                [&ui] { ui.showInGameUI(); });
    ui.upgradeUI = &upgradeScreen;

}
