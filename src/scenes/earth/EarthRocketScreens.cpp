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

void earth::buildRocketScreens(EarthParts& parts) {
    const Style& st = Style::get();
    UIController& ui = parts.ui;
    GameObject& canvas = parts.canvas;
    const Vec2 panelButton = st.panelButtonSize;

    GameObject& refill = kit::screen(canvas, "refillUI", "NOT ENOUGH FUEL", "The tank must be full to launch.");
    kit::button(kit::panelOf(refill), "noFuelWatchAdOnClick", {0, -160}, panelButton, "REFILL (VIDEO)", st.buttonVideo,
                [&ui] { ui.noFuelWatchAdOnClick(); });
    kit::button(kit::panelOf(refill), "closeRefillUI", {0, -360}, panelButton, "CLOSE", st.button,
                [&ui] { ui.closeRefillUI(); });
    ui.refillUI = &refill;

    GameObject& newRocket = kit::group(canvas, "newRocketUI");
    auto& newRocketPanel = newRocket.addComponent<PanelOpenClose>();
    GameObject& newRocketContents = kit::screen(newRocket, "newRocketContents", "NEW ROCKET!", "");
    kit::button(kit::panelOf(newRocketContents), "closeNewRocketUI", {0, -360}, panelButton, "GREAT", st.good,
                [&ui] { ui.closeNewRocketUI(); });
    newRocketPanel.allContents = &newRocketContents;
    newRocketPanel.hideScale = Vec3{0, 0, 1};
    newRocket.setActive(false);
    ui.newRocketUI = &newRocketPanel;

    ui.UIRockets = &kit::group(canvas, "UIRockets");
    ui.UIRockets->setActive(false);
}
