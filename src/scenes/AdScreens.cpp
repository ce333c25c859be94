/*
 * Builds the failure dialog on the given canvas and ties it to its controller. The controller
 * receives the dialog object and an empty details label to work with, and a press of the button
 * runs the controller's close.
 */
#include "scenes/AdScreens.hpp"

#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "ui/UIController_AdFailure.hpp"

UIController_AdFailure& buildAdFailureDialog(GameObject& canvas) {
    const AssetFile& ads = AssetLoader::current().file("ads.json");
    const Style& st = Style::get();

    GameObject& dialog = kit::screen(canvas, "adFailureUI", ads.text("failureDialog.title"), "");
    // Active while the scene starts, so that the dialog's controller publishes
    // itself; it closes the dialog at once.
    dialog.setActive(true);
    GameObject& body = kit::panelOf(dialog);
    UIController_AdFailure& failure = dialog.addComponent<UIController_AdFailure>();
    failure.adFailureUI = &dialog;
    failure.errorDetails =
        &kit::label(body, "errorDetails", kit::Layout(ads, "failureDialog.layout"), "", st.normal, st.text);
    // The handler copies this pointer, so the controller component has to live at least as long as
    // the button that calls it.
    UIController_AdFailure* f = &failure;
    kit::button(body, "adFailureCloseButton", {0, -st.panelSize.y / 2 + st.panelButtonSize.y / 2 + 60},
                st.panelButtonSize, ads.text("failureDialog.closeCaption"), st.button, [f] { f->close(); });
    return failure;
}
