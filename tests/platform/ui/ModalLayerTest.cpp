/*
 * Checks that an open ModalLayer blocks the buttons beneath it, runs its frame hook as the engine
 * steps, and reports its end only when something other than its owner caused it. The tests open a
 * layer in a scene, step frames, then close it, destroy its root object or destroy the layer
 * itself, and look at counters captured by the callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestScene.hpp"
#include "platform/ui/ModalLayer.hpp"
#include "platform/ui/UIInput.hpp"
#include "platform/ui/WidgetKit.hpp"

namespace {

class ModalLayerTest : public UiTestScene {
protected:
    ModalLayer::Look look{500, {0, 0, 0, 0.7f}, {1, 1, 1, 1}};

    // Advances the engine by a thirtieth of a second, the dt that the frame hook receives.
    void frame() { engine.step(1.0f / 30); }
};

// While the layer is up, a button under it cannot be pressed; its own can.
TEST_F(ModalLayerTest, TakesEveryClickAboveTheScreensUnderIt) {
    int under = 0, own = 0;
    GameObject& canvas = makeCanvas("Screen", 10);
    makeButton("underButton", canvas, {0, 0}, {300, 300}, under);
    ModalLayer layer;
    GameObject& root = layer.open("Dialog", "dialog", look, {0, 0}, {600, 600});
    ModalLayer::button(root, "okButton", {0, -400}, {200, 100}, "OK", 40, {0, 1, 0, 1}, {1, 1, 1, 1}, [&] { ++own; });
    frame();

    // clickByName returns the reason a click was refused, or an empty string once the button was
    // pressed.
    EXPECT_EQ(UIInput::clickByName(scene(), "underButton"), "button underButton is covered by dialogBackdrop");
    EXPECT_EQ(UIInput::clickByName(scene(), "okButton"), "");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(under, 0);
    ASSERT_NE(scene().find("okButtonCaption"), nullptr);

    layer.close();
    frame();
    EXPECT_FALSE(layer.isOpen());
    EXPECT_EQ(scene().find("Dialog"), nullptr);
    EXPECT_EQ(UIInput::clickByName(scene(), "underButton"), "");
    EXPECT_EQ(under, 1);
}

TEST_F(ModalLayerTest, RunsItsFrameHookOnlyWhileOpenAndReportsAnEndItDidNotAskFor) {
    float seconds = 0;
    int gone = 0;
    ModalLayer layer;
    GameObject& root = layer.open(
        "Dialog", "dialog", look, {0, 0}, {600, 600}, [&](float dt) { seconds += dt; }, [&] { ++gone; });
    frame();
    frame();
    // Two frames of 1/30 s add up to about 0.0667; the tolerance allows for float rounding.
    EXPECT_NEAR(seconds, 2.0f / 30, 1e-6);

    destroy(&root);  // not by close(): something else ended it
    frame();
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(layer.isOpen());
    EXPECT_EQ(layer.root(), nullptr);

    // Opening again after close() reports no end.
    layer.open("Dialog", "dialog", look, {0, 0}, {600, 600}, {}, [&] { ++gone; });
    layer.close();
    frame();
    // Still 1 from the destroyed root above: closing on purpose adds nothing.
    EXPECT_EQ(gone, 1);
}

// An owner that goes before the layer's object leaves nothing pointing at it.
TEST_F(ModalLayerTest, AnOwnerGoneFirstLeavesTheObjectHarmless) {
    int gone = 0;
    // Held by pointer so that the layer can be destroyed while its object is still in the scene.
    auto layer = std::make_unique<ModalLayer>();
    layer->open(
        "Dialog", "dialog", look, {0, 0}, {600, 600}, [&](float) { ++gone; }, [&] { ++gone; });
    layer.reset();
    frame();
    destroy(scene().find("Dialog"));
    frame();
    // Both callbacks raise the same counter, so zero shows that neither the frame hook nor the end
    // report ran after the owner went.
    EXPECT_EQ(gone, 0);
}

}  // namespace
